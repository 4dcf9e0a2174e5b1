#include "engine/presentation/Frame.h"

#include "engine/presentation/DisplayManager.h"

#include <cstddef>
#include <utility>

namespace ks {

Frame::Frame(int width, int height, std::string frame_string)
    : m_width(width), m_height(height), m_frame_string(std::move(frame_string)) {}

int Frame::draw(Vector position, Color color, char transparency) const {
    if (m_frame_string.empty() || m_width <= 0 || m_height <= 0)
        return 0;
    DisplayManager& display = DisplayManager::getInstance();
    // The middle of the rectangle lands on the position: a frame 3 wide has
    // its middle column there, a frame 4 wide puts the position between its
    // second and third columns.
    const float left = position.getX() - (m_width - 1) / 2.0f;
    const float top = position.getY() - (m_height - 1) / 2.0f;
    const std::size_t width = static_cast<std::size_t>(m_width);
    const std::size_t height = static_cast<std::size_t>(m_height);
    for (std::size_t row = 0; row < height; ++row) {
        for (std::size_t column = 0; column < width; ++column) {
            const std::size_t at = row * width + column;
            if (at >= m_frame_string.size())
                return 0;
            const char character = m_frame_string[at];
            if (transparency != 0 && character == transparency)
                continue;
            const Vector cell(left + static_cast<float>(column), top + static_cast<float>(row));
            if (display.drawCharacter(cell, character, color) != 0)
                return -1;
        }
    }
    return 0;
}

} // namespace ks
