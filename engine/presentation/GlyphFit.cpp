#include "engine/presentation/GlyphFit.h"

#include <algorithm>

namespace ks {

namespace {

// The text object pads every glyph quad by one pixel on each side.
constexpr float GLYPH_PADDING = 1.0f;

// The printable ASCII characters, the ones a game's text and sprites use.
constexpr char FIRST_PRINTABLE = '!';
constexpr char LAST_PRINTABLE = '~';

struct AxisFit {
    float scale;
    float offset;
};

// Fits [low, high] into [cellLow, cellHigh]. When the cell reaches over the
// origin, the interval is only shrunk about the origin, which stays where it
// is; otherwise it is shrunk to the cell's length and moved the least that
// brings it inside.
AxisFit fitAxis(float low, float high, float cellLow, float cellHigh) {
    AxisFit fit{1.0f, 0.0f};
    if (cellLow <= 0.0f && cellHigh >= 0.0f) {
        if (high > cellHigh)
            fit.scale = cellHigh / high;
        if (low < cellLow)
            fit.scale = std::min(fit.scale, cellLow / low);
        return fit;
    }
    if (high - low > cellHigh - cellLow)
        fit.scale = (cellHigh - cellLow) / (high - low);
    if (fit.scale * high > cellHigh)
        fit.offset = cellHigh - fit.scale * high;
    if (fit.scale * low + fit.offset < cellLow)
        fit.offset = cellLow - fit.scale * low;
    return fit;
}

// The box that holds both boxes.
sf::FloatRect unite(sf::FloatRect a, sf::FloatRect b) {
    const float left = std::min(a.left, b.left), top = std::min(a.top, b.top);
    const float right = std::max(a.left + a.width, b.left + b.width);
    const float bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

bool contains(sf::FloatRect outer, sf::FloatRect inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

// The box that holds the quad of every printable glyph. Empty when no
// printable character has a glyph bitmap.
sf::FloatRect glyphBox(const sf::Font& font, unsigned int characterSize) {
    sf::FloatRect box;
    bool any = false;
    for (char c = FIRST_PRINTABLE; c <= LAST_PRINTABLE; c++) {
        const sf::Glyph& glyph = font.getGlyph(static_cast<sf::Uint32>(c), characterSize, true);
        if (glyph.bounds.width <= 0.0f || glyph.bounds.height <= 0.0f)
            continue;
        const sf::FloatRect quad = GlyphFit::quadOf(glyph, characterSize);
        box = any ? unite(box, quad) : quad;
        any = true;
    }
    return box;
}

} // namespace

sf::FloatRect GlyphFit::quadOf(const sf::Glyph& glyph, unsigned int characterSize) {
    // Laid out as the text object lays out a one-character string: the
    // baseline one character size below the origin.
    const float baseline = static_cast<float>(characterSize);
    const sf::FloatRect& bounds = glyph.bounds;
    return {bounds.left - GLYPH_PADDING, baseline + bounds.top - GLYPH_PADDING, bounds.width + 2.0f * GLYPH_PADDING,
            bounds.height + 2.0f * GLYPH_PADDING};
}

GlyphFit GlyphFit::forFont(const sf::Font& font, unsigned int characterSize, sf::FloatRect cell) {
    return forBox(glyphBox(font, characterSize), cell);
}

GlyphFit GlyphFit::forBox(sf::FloatRect box, sf::FloatRect cell) {
    GlyphFit fit;
    fit.m_glyph_box = box;
    fit.m_cell = cell;
    if (box.width <= 0.0f || box.height <= 0.0f)
        return fit;
    const AxisFit x = fitAxis(box.left, box.left + box.width, cell.left, cell.left + cell.width);
    const AxisFit y = fitAxis(box.top, box.top + box.height, cell.top, cell.top + cell.height);
    fit.m_scale = {x.scale, y.scale};
    fit.m_offset = {x.offset, y.offset};
    return fit;
}

GlyphFit GlyphFit::forGlyph(sf::FloatRect quad) const {
    if (quad.width <= 0.0f || quad.height <= 0.0f || m_glyph_box.width <= 0.0f || contains(m_glyph_box, quad))
        return *this;
    return forBox(unite(m_glyph_box, quad), m_cell);
}

} // namespace ks
