#pragma once

#include "engine/presentation/BoxDrawing.h"
#include "engine/presentation/CharacterLayers.h"
#include "engine/presentation/GlyphFit.h"

#include <SFML/Graphics.hpp>

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace ks {

/// Gathers a frame's character cells and glyphs into one vertex array drawn
/// with the font's texture, so that a frame of characters costs a few draw
/// calls instead of two per character. The characters are kept in layers
/// until they are drawn, and drawn by the rule of CharacterLayers: no cell
/// erases another character's glyph, and a later layer covers an earlier one
/// cell by cell. The picture is the one rectangle shapes and bold text
/// objects would paint in that order: a cell is a quad of the background
/// colour, textured from the solid white block the font keeps at the
/// top-left of its texture page, and a glyph quad is laid out as the text
/// object lays out its glyphs, under the glyph's fit (see GlyphFit). Box
/// drawing and block characters are drawn as rectangles of their cell
/// instead (see BoxDrawing).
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
/// A cell paints the colour the target is cleared to, and since cells come
/// before every glyph, it changes nothing unless something else was drawn
/// into the target in this frame (a shape). Cells are left out until then,
/// which spares a software renderer much of its work. Whatever else draws
/// into the target must say so first (allowOtherDrawing).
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

    /// Draws into target with the font's bold glyphs at characterSize, fitted
    /// into their cells by glyphFit (the glyph origins given to add already
    /// carry its offset); cells are cellSize pixels in backgroundColor, the
    /// colour the target is cleared to, on a grid of gridCells cells. Target
    /// and font must outlive it. Quads land where the target's view puts
    /// them, in the view's viewport.
    CharacterBatch(sf::RenderTarget& target, const sf::Font& font, unsigned int characterSize, sf::Vector2f cellSize,
                   sf::Color backgroundColor, const GlyphFit& glyphFit = GlyphFit(), int gridCells = 0);

    /// Adds one character to the present layer: its cell with the top-left
    /// corner at cellCorner, and its glyph with the text origin at
    /// glyphOrigin, in the given grid cell (-1 for none).
    void add(sf::Vector2f cellCorner, sf::Vector2f glyphOrigin, char32_t character, sf::Color color, int gridCell = -1);

    /// Ends the present layer: the characters added next lie over it.
    void endLayer() { m_layers.endLayer(); }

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

    // Where a quad given relative to translation, and scaled about it, lands
    // in clip space.
    Edges toClipSpace(Edges local, sf::Vector2f translation, sf::Vector2f scale) const;
    // Appends a quad in clip space as two triangles: top-left, top-right,
    // bottom-left, then bottom-left, top-right, bottom-right.
    static void append(std::vector<sf::Vertex>& vertices, Edges clip, Edges texture, sf::Color color);
    // Turns the characters gathered so far into the frame's vertices.
    void addLayers();
    // Adds the cell's quad to the frame.
    void addCell(sf::Vector2f cellCorner);
    // Adds the glyph's quad to the frame.
    void addGlyph(sf::Vector2f glyphOrigin, char32_t character, sf::Color color);
    // Adds the rectangles of a box-drawing or block character to the frame.
    void addShape(sf::Vector2f cellCorner, char32_t character, sf::Color color);
    // The fit of a glyph: the common one, or its own for a glyph that
    // reaches beyond the others (kept once worked out).
    const GlyphFit& fitOf(char32_t character, const sf::Glyph& glyph);

    // Whether the frame must be drawn, or repeats the one on show.
    bool mustDraw() const;
    // Clears the target once per frame, before the first drawing into it.
    void openFrame();
    // Draws the vertices not yet drawn into the target, at most
    // MAX_VERTICES_PER_DRAW per draw call.
    void drawPending();

    sf::RenderTarget& m_target;
    const sf::Font& m_font;
    unsigned int m_character_size;
    sf::Vector2f m_cell_size;
    sf::Color m_background_color;
    GlyphFit m_glyph_fit;
    std::unordered_map<char32_t, GlyphFit> m_own_fits;
    // The view under which vertices are given in OpenGL's clip space.
    sf::View m_clip_space;
    // This frame's vertices, of which the first m_drawn are in the target,
    // and those of the frame on show. Both keep their storage from frame to
    // frame, so they stop allocating once they have held the largest frame.
    std::vector<sf::Vertex> m_frame;
    std::size_t m_drawn = 0;
    // The characters not yet turned into vertices.
    CharacterLayers m_layers;
    std::vector<BoxDrawing::Rectangle> m_shape;
    std::vector<sf::Vertex> m_shown;
    // m_shown holds the frame on show: false before the first frame is
    // shown, and when something else drew into the frame on show.
    bool m_shown_is_known = false;
    sf::Vector2u m_shown_size;
    int m_frames_not_drawn = 0;
    // The target has been cleared for this frame.
    bool m_frame_open = false;
    bool m_other_drawing = false;
};

} // namespace ks
