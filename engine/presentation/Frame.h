#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

#include <string>
#include <vector>

namespace ks {

/// One picture of a sprite: a rectangle of characters, stored as its rows of
/// code points joined top to bottom, each character in the colour the frame
/// is drawn in or, where the frame has a colour layer, in a colour of its
/// own. A frame without characters stands for "no frame".
class Frame {
public:
    /// In a colour layer: the character takes the colour the frame is drawn
    /// in (the sprite's).
    static constexpr Color DRAWN_COLOR = static_cast<Color>(-1);

    /// The empty frame: "no frame".
    Frame() = default;
    /// A frame of width x height characters, its rows joined in frame_string
    /// as UTF-8 (a malformed byte becomes the replacement mark).
    Frame(int width, int height, const std::string& frame_string);
    /// A frame of width x height code points, with a colour for each of them
    /// (DRAWN_COLOR for the frame's own), or no colour layer when colors is
    /// empty.
    Frame(int width, int height, std::u32string cells, std::vector<Color> colors = {});

    /// The width in characters.
    int getWidth() const { return m_width; }
    /// The height in characters.
    int getHeight() const { return m_height; }
    /// The rows of code points joined top to bottom.
    const std::u32string& getCells() const { return m_cells; }
    /// The rows joined top to bottom, as UTF-8.
    std::string getString() const;
    /// Row row (from 0) as UTF-8; empty for a row the frame does not hold.
    std::string getRow(int row) const;
    /// One colour per cell, or empty when the frame has no colour layer.
    const std::vector<Color>& getColors() const { return m_colors; }
    /// Whether the frame has no characters ("no frame").
    bool isEmpty() const { return m_cells.empty(); }

    /// Draws the characters centred on the world position, in the colour
    /// given or their own, skipping the transparent character (0 for none);
    /// -1 as soon as a character cannot be drawn. Only characters the frame
    /// really holds are drawn, whatever the width and height say.
    int draw(Vector position, Color color, char32_t transparency) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::u32string m_cells;
    std::vector<Color> m_colors;
};

} // namespace ks
