#pragma once

#include <SFML/Graphics.hpp>

#include <array>
#include <cstddef>
#include <vector>

namespace ks {

/// Gathers a frame's character cells and glyphs into one vertex array drawn
/// with the font's texture, so that a frame of characters costs a few draw
/// calls instead of two per character. Quads keep the order in which they
/// were added, so a character still hides whatever was added before it under
/// its cell. The picture is the one a rectangle shape and a bold text object
/// would paint: a cell is a quad of the background colour, textured from the
/// solid white block the font keeps at the top-left of its texture page, and
/// a glyph quad is laid out as the text object lays out its glyphs, under
/// the text object's scale (see GlyphFit).
///
/// The batch also owns the frame's life in the target: it clears the target
/// to the background colour before the first thing is drawn into it, and
/// when the frame ends it tells whether the frame must be shown. A frame
/// whose vertices repeat those of the frame on show, with nothing else drawn
/// into the target, is not drawn again: a still screen (a title, a pause)
/// then costs next to nothing. It is still drawn every REFRESH_FRAMES frames,
/// and whenever the target changed size, so that a window the desktop uncovers
/// or resizes is painted again soon.
///
/// A cell paints the colour the target is cleared to, so over pixels that no
/// glyph has painted since the clear it changes nothing; such cells are left
/// out (two in three on the title screen), which spares a software renderer
/// much of its work. That holds only while the batch alone draws into the
/// target: whatever else draws into it must say so first (allowOtherDrawing).
class CharacterBatch {
public:
    /// At most this many vertices go into one draw call: whole quads of six
    /// vertices, few enough for the software renderer's fast path for
    /// rectangles.
    static constexpr std::size_t MAX_VERTICES_PER_DRAW = 1020;
    static_assert(MAX_VERTICES_PER_DRAW % 6 == 0, "draw calls hold whole quads");

    /// A frame that repeats the one on show is drawn again after this many
    /// frames in a row were not: half a second at the default frame time.
    static constexpr int REFRESH_FRAMES = 15;

    /// Draws into target with the font's bold glyphs at characterSize, scaled
    /// by glyphScale about their origin; cells are cellSize pixels in
    /// backgroundColor, the colour the target is cleared to. Target and font
    /// must outlive it. Quads land where the target's view puts them, in the
    /// view's viewport.
    CharacterBatch(sf::RenderTarget& target, const sf::Font& font, unsigned int characterSize, sf::Vector2f cellSize,
                   sf::Color backgroundColor, sf::Vector2f glyphScale = {1.0f, 1.0f});

    /// Adds one character to the frame: its cell with the top-left corner
    /// at cellCorner, then its glyph with the text origin at glyphOrigin.
    void add(sf::Vector2f cellCorner, sf::Vector2f glyphOrigin, char32_t character, sf::Color color);

    /// Draws what was added so far into the target (cleared first, when
    /// nothing has been drawn into it in this frame), because something else
    /// is about to draw into it: every cell is drawn from then until the next
    /// frame, and the frame will be shown.
    void allowOtherDrawing();

    /// Ends the frame and begins the next. True when the frame has been drawn
    /// into the target and must be shown; false when it repeats the frame on
    /// show, which stays, and nothing was drawn.
    bool finishFrame();

private:
    // A rectangle by its edges; kept as edges, not as a corner and a size,
    // so that no rounding moves the right and bottom edges.
    struct Edges {
        float left, top, right, bottom;
    };

    // Blocks of BLOCK_SIZE x BLOCK_SIZE pixels of the view, inclusive; empty
    // when right < left. They are counted in the view's own pixels, not the
    // target's, so that they stay the same when the viewport is scaled.
    struct Blocks {
        int left, top, right, bottom;
    };
    static constexpr int BLOCK_SIZE = 4;

    // Where a quad given relative to translation, and scaled about it, lands
    // in clip space.
    Edges toClipSpace(Edges local, sf::Vector2f translation, sf::Vector2f scale) const;
    // Appends a quad in clip space as two triangles: top-left, top-right,
    // bottom-left, then bottom-left, top-right, bottom-right.
    void append(Edges clip, Edges texture, sf::Color color);

    // Whether the frame must be drawn, or repeats the one on show.
    bool mustDraw() const;
    // Clears the target once per frame, before the first drawing into it.
    void openFrame();
    // Draws the vertices not yet drawn into the target, at most
    // MAX_VERTICES_PER_DRAW per draw call.
    void drawPending();

    // The blocks a quad in clip space may paint, with a pixel to spare.
    Blocks blocksUnder(Edges clip) const;
    bool isPainted(Blocks blocks) const;
    void markPainted(Blocks blocks);

    sf::RenderTarget& m_target;
    const sf::Font& m_font;
    unsigned int m_character_size;
    sf::Vector2f m_cell_size;
    sf::Color m_background_color;
    sf::Vector2f m_glyph_scale;
    // The view under which vertices are given in OpenGL's clip space.
    sf::View m_clip_space;
    // This frame's vertices, of which the first m_drawn are in the target,
    // and those of the frame on show. Both keep their storage from frame to
    // frame, so they stop allocating once they have held the largest frame.
    std::vector<sf::Vertex> m_frame;
    std::size_t m_drawn = 0;
    std::vector<sf::Vertex> m_shown;
    // m_shown holds the frame on show: false before the first frame is
    // shown, and when something else drew into the frame on show.
    bool m_shown_is_known = false;
    sf::Vector2u m_shown_size;
    int m_frames_not_drawn = 0;
    // The target has been cleared for this frame.
    bool m_frame_open = false;
    // The view's blocks, row by row, that glyphs have painted in this
    // frame, since the clear; the view's size in pixels when the batch was
    // made.
    sf::Vector2f m_block_area;
    int m_block_columns;
    int m_block_rows;
    std::vector<bool> m_painted;
    bool m_other_drawing = false;
};

} // namespace ks
