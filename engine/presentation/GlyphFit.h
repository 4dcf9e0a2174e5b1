#pragma once

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Glyph.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace ks {

/// How every glyph is scaled and moved so that it stays inside its own cell.
/// A cell is painted before its glyph, and the cells of characters drawn
/// later paint over whatever of a glyph reaches into them; a font whose
/// glyphs are wider than a cell (most are, at a character size chosen from
/// the cell's narrow side) would lose their right parts to the next cell.
///
/// The fit is one scale and one offset for all glyphs, chosen once for a font
/// and a character size: the box that holds the quad of every printable ASCII
/// glyph (its bitmap with the text object's padding of one pixel) is shrunk
/// on an axis where it does not fit into the cell, never enlarged. Where the
/// cell reaches over the text's origin (across a row), it is shrunk about the
/// origin, which stays put; elsewhere (down a column, where the cell begins
/// below the origin) it is shrunk to the cell's length if need be and moved
/// the least that puts it inside. A font that already fits is left exactly as
/// it is drawn unfitted.
///
/// A glyph beyond ASCII that reaches out of that box (an accented capital,
/// a tall symbol) gets a fit of its own (forGlyph): the same rule applied to
/// the box that holds both, so that it too stays inside its cell, at most as
/// large as the ASCII glyphs and on their baseline where it can be.
class GlyphFit {
public:
    /// The identity: no scale, no offset.
    GlyphFit() = default;

    /// The fit for the font's bold glyphs at the character size, for a cell
    /// given relative to the text's origin, in pixels.
    static GlyphFit forFont(const sf::Font& font, unsigned int characterSize, sf::FloatRect cell);

    /// The fit for a box of glyph quads, relative to the text's origin, into
    /// the cell.
    static GlyphFit forBox(sf::FloatRect box, sf::FloatRect cell);

    /// The quad a glyph's bitmap is drawn in (with the text object's padding
    /// of one pixel), relative to the text's origin, unfitted.
    static sf::FloatRect quadOf(const sf::Glyph& glyph, unsigned int characterSize);

    /// The fit for a glyph whose quad (quadOf) is given: this fit when the
    /// quad lies in the box it was made for, else one for the box holding
    /// both.
    GlyphFit forGlyph(sf::FloatRect quad) const;

    /// Multiplies a glyph's coordinates relative to the text's origin.
    sf::Vector2f getScale() const { return m_scale; }
    /// Added to the text's origin, in pixels.
    sf::Vector2f getOffset() const { return m_offset; }

    /// The box every printable glyph's quad lies in, relative to the text's
    /// origin before fitting; empty for a font without such glyphs.
    sf::FloatRect getGlyphBox() const { return m_glyph_box; }

private:
    sf::Vector2f m_scale{1.0f, 1.0f};
    sf::Vector2f m_offset{0.0f, 0.0f};
    sf::FloatRect m_glyph_box;
    sf::FloatRect m_cell;
};

} // namespace ks
