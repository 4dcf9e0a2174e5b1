#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

#include <string>

namespace ks {

/// One picture of a sprite: a rectangle of characters, stored as its rows
/// joined top to bottom. A frame without characters stands for "no frame".
class Frame {
public:
    /// The empty frame: "no frame".
    Frame() = default;
    /// A frame of width x height characters, its rows joined in frame_string.
    Frame(int width, int height, std::string frame_string);

    /// The width in characters.
    int getWidth() const { return m_width; }
    /// The height in characters.
    int getHeight() const { return m_height; }
    /// The rows joined top to bottom.
    const std::string& getString() const { return m_frame_string; }
    /// Whether the frame has no characters ("no frame").
    bool isEmpty() const { return m_frame_string.empty(); }

    /// Draws the characters centred on the world position, skipping the
    /// transparent character (0 for none); -1 as soon as a character cannot be
    /// drawn. Only characters the string really holds are drawn, whatever the
    /// width and height say.
    int draw(Vector position, Color color, char transparency) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::string m_frame_string;
};

} // namespace ks
