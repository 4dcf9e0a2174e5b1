#pragma once

#include <vector>

namespace ks {

/// The box-drawing characters (U+2500 to U+257F) and block elements (U+2580
/// to U+259F) drawn from geometry instead of the font: a font's glyphs for
/// them are made to meet their neighbours at the font's own cell size, and
/// fitted into the engine's cells they would no longer join. Drawn as
/// rectangles of the cell, lines run through the cell's middle to its edges
/// and blocks fill their part of it, so lines join across cells and a full
/// block fills its cell exactly at any cell size.
///
/// Straight lines light, heavy and double, with their corners and
/// junctions, dashed lines, the rounded corners (drawn square), half lines,
/// blocks, quadrants and shades are drawn so; the diagonals are left to the
/// font.
class BoxDrawing {
public:
    /// One rectangle of a character, in pixels from the cell's top-left
    /// corner; opacity 1 for lines and blocks, less for shades.
    struct Rectangle {
        float left;    ///< The left edge, in pixels from the cell's left.
        float top;     ///< The top edge, in pixels from the cell's top.
        float right;   ///< The right edge.
        float bottom;  ///< The bottom edge.
        float opacity; ///< 1 for lines and blocks, 0.25 to 0.75 for shades.
    };

    /// Whether the character is drawn from geometry.
    static bool draws(char32_t character);

    /// The rectangles of the character in a cell of width x height pixels,
    /// replacing those in out; empty for a character not drawn so.
    static void shape(char32_t character, float width, float height, std::vector<Rectangle>& out);
};

} // namespace ks
