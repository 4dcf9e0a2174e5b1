#pragma once

#include <SFML/Graphics.hpp>

#include <array>
#include <cstddef>
#include <vector>

namespace ks {

// Gathers character cells and their glyphs into one vertex array drawn with
// the font's texture, so that a frame of characters costs a few draw calls
// instead of two per character. Quads keep the order in which they were
// added, so a character still hides whatever was added before it under its
// cell. The picture is the one a rectangle shape and a bold text object
// would paint: a cell is a quad of the background colour, textured from the
// solid white block the font keeps at the top-left of its texture page, and
// a glyph quad is laid out as the text object lays out its glyphs.
//
// A cell paints the colour the window is cleared to, so over pixels that no
// glyph has painted since the clear it changes nothing; such cells are left
// out (two in three on the title screen), which spares a software renderer
// much of its work. That holds only while the batch alone draws into the
// window: whatever else draws into it must say so first (allowOtherDrawing).
class CharacterBatch {
public:
    // At most this many vertices go into one draw call: whole quads of six
    // vertices, few enough for the software renderer's fast path for
    // rectangles.
    static constexpr std::size_t MAX_VERTICES_PER_DRAW = 1020;
    static_assert(MAX_VERTICES_PER_DRAW % 6 == 0, "draw calls hold whole quads");

    // Draws into target with the font's bold glyphs at characterSize; cells
    // are cellSize pixels in cellColor. Target and font must outlive it.
    CharacterBatch(sf::RenderTarget& target, const sf::Font& font, unsigned int characterSize,
                   sf::Vector2f cellSize, sf::Color cellColor);

    // Adds one character: its cell with the top-left corner at cellCorner,
    // then its glyph with the text origin at glyphOrigin. A full batch is
    // drawn first, so any number of characters may be added.
    void add(sf::Vector2f cellCorner, sf::Vector2f glyphOrigin, char character, sf::Color color);

    // Draws what was added since the last draw into the target.
    void draw();

    // The target has just been cleared to the cell colour.
    void beginFrame();
    // Draws what was added, because something else is about to draw into
    // the target: every cell is drawn from then until the next frame.
    void allowOtherDrawing();

private:
    // A rectangle by its edges; kept as edges, not as a corner and a size,
    // so that no rounding moves the right and bottom edges.
    struct Edges {
        float left, top, right, bottom;
    };

    // Blocks of BLOCK_SIZE x BLOCK_SIZE pixels of the target, inclusive;
    // empty when right < left.
    struct Blocks {
        int left, top, right, bottom;
    };
    static constexpr int BLOCK_SIZE = 4;

    // Where a quad given relative to translation lands in clip space.
    Edges toClipSpace(Edges local, sf::Vector2f translation) const;
    // Appends a quad in clip space as two triangles: top-left, top-right,
    // bottom-left, then bottom-left, top-right, bottom-right; a full batch
    // is drawn first.
    void append(Edges clip, Edges texture, sf::Color color);

    // The blocks a quad in clip space may paint, with a pixel to spare.
    Blocks blocksUnder(Edges clip) const;
    bool isPainted(Blocks blocks) const;
    void markPainted(Blocks blocks);

    sf::RenderTarget& m_target;
    const sf::Font& m_font;
    unsigned int m_characterSize;
    sf::Vector2f m_cellSize;
    sf::Color m_cellColor;
    // The view under which vertices are given in OpenGL's clip space.
    sf::View m_clipSpace;
    // The character as a code point, converted once with the locale as the
    // text object would convert it.
    std::array<sf::Uint32, 256> m_codePoints;
    std::array<sf::Vertex, MAX_VERTICES_PER_DRAW> m_vertices;
    std::size_t m_count = 0;
    // The target's blocks, row by row, that glyphs have painted in this
    // frame. Until the first frame begins nothing is known of the target.
    int m_blockColumns;
    int m_blockRows;
    std::vector<bool> m_painted;
    bool m_otherDrawing = true;
};

} // namespace ks
