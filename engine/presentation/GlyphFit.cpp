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

// The box that holds the quad of every printable glyph, laid out as the
// text object lays out a one-character string: baseline one character size
// below the origin. Empty when no printable character has a glyph bitmap.
sf::FloatRect glyphBox(const sf::Font& font, unsigned int characterSize) {
    const float baseline = static_cast<float>(characterSize);
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    bool any = false;
    for (char c = FIRST_PRINTABLE; c <= LAST_PRINTABLE; c++) {
        const sf::FloatRect bounds = font.getGlyph(static_cast<sf::Uint32>(c), characterSize, true).bounds;
        if (bounds.width <= 0.0f || bounds.height <= 0.0f)
            continue;
        const float glyphLeft = bounds.left - GLYPH_PADDING;
        const float glyphTop = baseline + bounds.top - GLYPH_PADDING;
        const float glyphRight = bounds.left + bounds.width + GLYPH_PADDING;
        const float glyphBottom = baseline + bounds.top + bounds.height + GLYPH_PADDING;
        left = any ? std::min(left, glyphLeft) : glyphLeft;
        top = any ? std::min(top, glyphTop) : glyphTop;
        right = any ? std::max(right, glyphRight) : glyphRight;
        bottom = any ? std::max(bottom, glyphBottom) : glyphBottom;
        any = true;
    }
    return {left, top, right - left, bottom - top};
}

} // namespace

GlyphFit GlyphFit::forFont(const sf::Font& font, unsigned int characterSize, sf::FloatRect cell) {
    GlyphFit fit;
    fit.m_glyph_box = glyphBox(font, characterSize);
    const sf::FloatRect& box = fit.m_glyph_box;
    if (box.width <= 0.0f || box.height <= 0.0f)
        return fit;
    const AxisFit x = fitAxis(box.left, box.left + box.width, cell.left, cell.left + cell.width);
    const AxisFit y = fitAxis(box.top, box.top + box.height, cell.top, cell.top + cell.height);
    fit.m_scale = {x.scale, y.scale};
    fit.m_offset = {x.offset, y.offset};
    return fit;
}

} // namespace ks
