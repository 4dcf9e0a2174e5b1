#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

#include <vector>

namespace ks {

/// A frame's characters, gathered until they are drawn, and the rule that
/// makes one picture of them: no cell erases another character's glyph. The
/// characters come in layers (the world manager makes each altitude one), and
/// every character belongs to the grid cell the terminal would show it in.
/// When drawn, every character's cell comes before any glyph, and the
/// glyphs follow in the order they were added, so a later layer's glyphs lie
/// over an earlier one's. A later layer covers an earlier one cell by cell,
/// as in the terminal: a character is not shown when a character of a later
/// layer takes its grid cell. A character between two rows or columns (a
/// moving object) thus never cuts the glyphs beside it, whatever their
/// layers, and text over the game still hides what lies under its cells.
class CharacterLayers {
public:
    /// One character as the display places it.
    struct Character {
        sf::Vector2f cellCorner;  ///< The top-left corner of the cell, in pixels.
        sf::Vector2f glyphOrigin; ///< Where the glyph's text origin lies, in pixels.
        char32_t character;       ///< The code point.
        sf::Color color;          ///< The glyph's colour.
        int gridCell;             ///< The grid cell, row by row, or -1 off the grid.
    };

    /// Layers over a grid of gridCells cells.
    explicit CharacterLayers(int gridCells);

    /// Adds a character to the present layer.
    void add(const Character& character);
    /// Ends the present layer; the characters added next lie over it.
    void endLayer() { ++m_layer; }
    /// Whether no character waits to be drawn.
    bool empty() const { return m_characters.empty(); }

    /// Hands over the characters to draw, and forgets them all: cell(c) for
    /// each shown character when withCells, then glyph(c) for each, in the
    /// order they were added. The layers start again from the first.
    template <class Cell, class Glyph>
    void drain(bool withCells, Cell&& cell, Glyph&& glyph) {
        markShown();
        for (std::size_t i = 0; withCells && i < m_characters.size(); ++i)
            if (m_shown[i])
                cell(m_characters[i]);
        for (std::size_t i = 0; i < m_characters.size(); ++i)
            if (m_shown[i])
                glyph(m_characters[i]);
        clear();
    }

private:
    // Works out which characters no later layer covers.
    void markShown();
    void clear();

    std::vector<Character> m_characters;
    std::vector<int> m_layers;
    std::vector<bool> m_shown;
    // The last layer that put a character in each grid cell; -1 for none.
    std::vector<int> m_top_layer;
    int m_layer = 0;
};

} // namespace ks
