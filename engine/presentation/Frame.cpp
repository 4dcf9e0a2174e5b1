/*
 * Holds a rectangle of characters as one flat run of code points and cuts rows from it, turns it
 * back into UTF-8 or draws it cell by cell. Row and column become an index as row * width +
 * column, which works because UTF-8 is decoded on construction, one element per code point. The
 * width and height are not checked against the number of cells there, so getRow and draw check
 * each index themselves.
 */
#include "engine/presentation/Frame.h"

#include "engine/core/Unicode.h"
#include "engine/presentation/DisplayManager.h"

#include <cstddef>
#include <utility>

namespace ks {

Frame::Frame(int width, int height, const std::string& frame_string)
    : m_width(width), m_height(height), m_cells(decodeUtf8Lenient(frame_string)) {}

Frame::Frame(int width, int height, std::u32string cells, std::vector<Color> colors)
    : m_width(width), m_height(height), m_cells(std::move(cells)), m_colors(std::move(colors)) {}

std::string Frame::getString() const { return encodeUtf8(m_cells); }

std::string Frame::getRow(int row) const {
    if (row < 0 || m_width <= 0)
        return std::string();
    // In a frame 4 wide holding 10 cells, row 2 starts at 8 and yields the 2 cells left; row 3
    // would start at 12 and is empty.
    const std::size_t start = static_cast<std::size_t>(row) * static_cast<std::size_t>(m_width);
    if (start >= m_cells.size())
        return std::string();
    return encodeUtf8(std::u32string_view(m_cells).substr(start, static_cast<std::size_t>(m_width)));
}

int Frame::draw(Vector position, Color color, char32_t transparency) const {
    if (m_cells.empty() || m_width <= 0 || m_height <= 0)
        return 0;
    DisplayManager& display = DisplayManager::getInstance();
    // The middle of the rectangle lands on the position: a frame 3 wide has
    // its middle column there, a frame 4 wide puts the position between its
    // second and third columns.
    const float left = position.getX() - (m_width - 1) / 2.0f;
    const float top = position.getY() - (m_height - 1) / 2.0f;
    const std::size_t width = static_cast<std::size_t>(m_width);
    const std::size_t height = static_cast<std::size_t>(m_height);
    // A colour layer of any other length than the cells is ignored, which keeps m_colors[at] in
    // range.
    const bool layered = m_colors.size() == m_cells.size();
    for (std::size_t row = 0; row < height; ++row) {
        for (std::size_t column = 0; column < width; ++column) {
            const std::size_t at = row * width + column;
            // Running out of cells ends the drawing as a success, not as an error.
            if (at >= m_cells.size())
                return 0;
            const char32_t character = m_cells[at];
            if (transparency != 0 && character == transparency)
                continue;
            const Color own = layered ? m_colors[at] : DRAWN_COLOR;
            const Vector cell(left + static_cast<float>(column), top + static_cast<float>(row));
            if (display.drawCharacter(cell, character, own == DRAWN_COLOR ? color : own) != 0)
                return -1;
        }
    }
    return 0;
}

} // namespace ks
