/*
 * Keeps a frame's characters beside the layer number each was added in, and decides which of them
 * a later layer covers. drain() runs markShown(), hands out what is shown and ends with clear(),
 * so every cell of m_top_layer is -1 again before the next frame.
 */
#include "engine/presentation/CharacterLayers.h"

#include <algorithm>

namespace ks {

CharacterLayers::CharacterLayers(int gridCells) : m_top_layer(static_cast<std::size_t>(std::max(gridCells, 0)), -1) {}

void CharacterLayers::add(const Character& character) {
    Character kept = character;
    // A cell past the grid's end becomes -1, so it never indexes m_top_layer and the character is
    // always shown.
    if (kept.gridCell >= static_cast<int>(m_top_layer.size()))
        kept.gridCell = -1;
    m_characters.push_back(kept);
    m_layers.push_back(m_layer);
}

void CharacterLayers::markShown() {
    // Layer numbers never fall along the list, so the last write to a cell is its highest layer:
    // after layers 0 and 2 in one cell, only the second is shown.
    for (std::size_t i = 0; i < m_characters.size(); ++i)
        if (const int cell = m_characters[i].gridCell; cell >= 0)
            m_top_layer[static_cast<std::size_t>(cell)] = m_layers[i];
    m_shown.resize(m_characters.size());
    for (std::size_t i = 0; i < m_characters.size(); ++i) {
        const int cell = m_characters[i].gridCell;
        m_shown[i] = cell < 0 || m_top_layer[static_cast<std::size_t>(cell)] == m_layers[i];
    }
}

void CharacterLayers::clear() {
    for (const Character& character : m_characters)
        if (character.gridCell >= 0)
            m_top_layer[static_cast<std::size_t>(character.gridCell)] = -1;
    m_characters.clear();
    m_layers.clear();
    m_layer = 0;
}

} // namespace ks
