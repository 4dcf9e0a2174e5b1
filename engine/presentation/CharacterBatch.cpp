#include "engine/presentation/CharacterBatch.h"

#include <algorithm>
#include <cmath>

namespace ks {

namespace {

// The text object pads every glyph quad, and its texture rectangle, by one
// pixel on each side so that smoothed edges are not cut off.
constexpr float GLYPH_PADDING = 1.0f;

// A texel inside the 2 x 2 white block at the top-left of every font texture
// page: sampled there, the texture leaves a quad's vertex colour as it is.
constexpr float WHITE_TEXEL = 1.0f;

// The text object lays out no quad for blanks, tabs, line breaks and
// carriage returns.
bool hasNoGlyphQuad(sf::Uint32 codePoint) {
    return codePoint == U' ' || codePoint == U'\n' || codePoint == U'\t' || codePoint == U'\r';
}

} // namespace

CharacterBatch::CharacterBatch(sf::RenderTarget& target, const sf::Font& font, unsigned int characterSize,
                               sf::Vector2f cellSize, sf::Color backgroundColor)
    : m_target(target), m_font(font), m_characterSize(characterSize), m_cellSize(cellSize),
      m_backgroundColor(backgroundColor),
      m_clipSpace(sf::FloatRect(-1.0f, 1.0f, 2.0f, -2.0f)),
      m_blockColumns(static_cast<int>((target.getSize().x + BLOCK_SIZE - 1) / BLOCK_SIZE)),
      m_blockRows(static_cast<int>((target.getSize().y + BLOCK_SIZE - 1) / BLOCK_SIZE)),
      m_painted(static_cast<size_t>(m_blockColumns) * static_cast<size_t>(m_blockRows), false) {
    for (std::size_t i = 0; i < m_codePoints.size(); i++)
        m_codePoints[i] = sf::Utf32::decodeAnsi(static_cast<char>(i));
    m_frame.reserve(MAX_VERTICES_PER_DRAW);
    m_shown.reserve(MAX_VERTICES_PER_DRAW);
}

void CharacterBatch::add(sf::Vector2f cellCorner, sf::Vector2f glyphOrigin, char character, sf::Color color) {
    const Edges cell = toClipSpace({0.0f, 0.0f, m_cellSize.x, m_cellSize.y}, cellCorner);
    if (m_otherDrawing || isPainted(blocksUnder(cell)))
        append(cell, {WHITE_TEXEL, WHITE_TEXEL, WHITE_TEXEL, WHITE_TEXEL}, m_backgroundColor);

    const sf::Uint32 codePoint = m_codePoints[static_cast<unsigned char>(character)];
    if (hasNoGlyphQuad(codePoint))
        return;
    // Laid out as the text object lays out a one-character string: the
    // baseline one character size below the origin, every sum in the same
    // order, so that every vertex lands on the same float.
    const sf::Glyph& glyph = m_font.getGlyph(codePoint, m_characterSize, true);
    const float baseline = static_cast<float>(m_characterSize);
    const sf::FloatRect& bounds = glyph.bounds;
    const sf::IntRect& rect = glyph.textureRect;
    const Edges quad = toClipSpace({bounds.left - GLYPH_PADDING, baseline + (bounds.top - GLYPH_PADDING),
                                    bounds.left + bounds.width + GLYPH_PADDING,
                                    baseline + (bounds.top + bounds.height + GLYPH_PADDING)},
                                   glyphOrigin);
    markPainted(blocksUnder(quad));
    append(quad,
           {static_cast<float>(rect.left) - GLYPH_PADDING, static_cast<float>(rect.top) - GLYPH_PADDING,
            static_cast<float>(rect.left + rect.width) + GLYPH_PADDING,
            static_cast<float>(rect.top + rect.height) + GLYPH_PADDING},
           color);
}

CharacterBatch::Edges CharacterBatch::toClipSpace(Edges local, sf::Vector2f translation) const {
    // A shape drawn on its own reaches OpenGL as local vertices with its
    // translation as the model-view matrix, and the pipeline multiplies the
    // view's projection with that matrix before it transforms the vertices.
    // The batch does the same sums in the same order and hands OpenGL the
    // results under an identity projection, so that every vertex ends on the
    // very same float, and so every pixel, as when drawn on its own. (The
    // window's view is never rotated.)
    const float* projection = m_target.getView().getTransform().getMatrix();
    const float scaleX = projection[0], scaleY = projection[5];
    const float offsetX = scaleX * translation.x + projection[12];
    const float offsetY = scaleY * translation.y + projection[13];
    return {scaleX * local.left + offsetX, scaleY * local.top + offsetY, scaleX * local.right + offsetX,
            scaleY * local.bottom + offsetY};
}

void CharacterBatch::append(Edges clip, Edges texture, sf::Color color) {
    const sf::Vertex topLeft({clip.left, clip.top}, color, {texture.left, texture.top});
    const sf::Vertex topRight({clip.right, clip.top}, color, {texture.right, texture.top});
    const sf::Vertex bottomLeft({clip.left, clip.bottom}, color, {texture.left, texture.bottom});
    const sf::Vertex bottomRight({clip.right, clip.bottom}, color, {texture.right, texture.bottom});
    m_frame.push_back(topLeft);
    m_frame.push_back(topRight);
    m_frame.push_back(bottomLeft);
    m_frame.push_back(bottomLeft);
    m_frame.push_back(topRight);
    m_frame.push_back(bottomRight);
}

void CharacterBatch::allowOtherDrawing() {
    openFrame();
    drawPending();
    m_otherDrawing = true;
}

bool CharacterBatch::finishFrame() {
    const bool draw = mustDraw();
    if (draw) {
        openFrame();
        drawPending();
        m_shown.swap(m_frame);
        m_shownIsKnown = !m_otherDrawing;
        m_shownSize = m_target.getSize();
        m_framesNotDrawn = 0;
    } else {
        m_framesNotDrawn++;
    }
    m_frame.clear();
    m_drawn = 0;
    m_frameOpen = false;
    m_otherDrawing = false;
    std::fill(m_painted.begin(), m_painted.end(), false);
    return draw;
}

bool CharacterBatch::mustDraw() const {
    if (m_otherDrawing || !m_shownIsKnown || m_framesNotDrawn + 1 >= REFRESH_FRAMES ||
        m_target.getSize() != m_shownSize)
        return true;
    auto same = [](const sf::Vertex& a, const sf::Vertex& b) {
        return a.position == b.position && a.color == b.color && a.texCoords == b.texCoords;
    };
    return !std::equal(m_frame.begin(), m_frame.end(), m_shown.begin(), m_shown.end(), same);
}

void CharacterBatch::openFrame() {
    if (m_frameOpen)
        return;
    m_target.clear(m_backgroundColor);
    m_frameOpen = true;
}

void CharacterBatch::drawPending() {
    if (m_drawn == m_frame.size())
        return;
    // The page is looked up at drawing time: adding glyphs may have grown it.
    sf::RenderStates states;
    states.texture = &m_font.getTexture(m_characterSize);
    const sf::View view = m_target.getView();
    m_target.setView(m_clipSpace);
    while (m_drawn < m_frame.size()) {
        const std::size_t count = std::min(m_frame.size() - m_drawn, MAX_VERTICES_PER_DRAW);
        m_target.draw(&m_frame[m_drawn], count, sf::Triangles, states);
        m_drawn += count;
    }
    m_target.setView(view);
}

CharacterBatch::Blocks CharacterBatch::blocksUnder(Edges clip) const {
    // Clip space runs from -1 to 1 across the target, upwards.
    const sf::Vector2f size(m_target.getSize());
    const float left = (std::min(clip.left, clip.right) + 1.0f) * 0.5f * size.x;
    const float right = (std::max(clip.left, clip.right) + 1.0f) * 0.5f * size.x;
    const float top = (1.0f - std::max(clip.top, clip.bottom)) * 0.5f * size.y;
    const float bottom = (1.0f - std::min(clip.top, clip.bottom)) * 0.5f * size.y;
    // Before the first block, past the last one, or the block's index; a
    // position that is not a number lies nowhere.
    auto block = [](float pixel, int blocks) {
        const float index = std::floor(pixel / static_cast<float>(BLOCK_SIZE));
        if (!(index >= 0.0f))
            return -1;
        return index >= static_cast<float>(blocks) ? blocks : static_cast<int>(index);
    };
    Blocks blocks{block(left - 1.0f, m_blockColumns), block(top - 1.0f, m_blockRows),
                  block(right + 1.0f, m_blockColumns), block(bottom + 1.0f, m_blockRows)};
    blocks.left = std::max(blocks.left, 0);
    blocks.top = std::max(blocks.top, 0);
    blocks.right = std::min(blocks.right, m_blockColumns - 1);
    blocks.bottom = std::min(blocks.bottom, m_blockRows - 1);
    return blocks;
}

bool CharacterBatch::isPainted(Blocks blocks) const {
    for (int row = blocks.top; row <= blocks.bottom; row++)
        for (int column = blocks.left; column <= blocks.right; column++)
            if (m_painted[static_cast<size_t>(row * m_blockColumns + column)])
                return true;
    return false;
}

void CharacterBatch::markPainted(Blocks blocks) {
    for (int row = blocks.top; row <= blocks.bottom; row++)
        for (int column = blocks.left; column <= blocks.right; column++)
            m_painted[static_cast<size_t>(row * m_blockColumns + column)] = true;
}

} // namespace ks
