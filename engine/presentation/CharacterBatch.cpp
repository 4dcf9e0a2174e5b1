#include "engine/presentation/CharacterBatch.h"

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
                               sf::Vector2f cellSize, sf::Color cellColor)
    : m_target(target), m_font(font), m_characterSize(characterSize), m_cellSize(cellSize), m_cellColor(cellColor),
      m_clipSpace(sf::FloatRect(-1.0f, 1.0f, 2.0f, -2.0f)) {
    for (std::size_t i = 0; i < m_codePoints.size(); i++)
        m_codePoints[i] = sf::Utf32::decodeAnsi(static_cast<char>(i));
}

void CharacterBatch::add(sf::Vector2f cellCorner, sf::Vector2f glyphOrigin, char character, sf::Color color) {
    const Edges white{WHITE_TEXEL, WHITE_TEXEL, WHITE_TEXEL, WHITE_TEXEL};
    addQuad({0.0f, 0.0f, m_cellSize.x, m_cellSize.y}, cellCorner, white, m_cellColor);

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
    addQuad({bounds.left - GLYPH_PADDING, baseline + (bounds.top - GLYPH_PADDING),
             bounds.left + bounds.width + GLYPH_PADDING, baseline + (bounds.top + bounds.height + GLYPH_PADDING)},
            glyphOrigin,
            {static_cast<float>(rect.left) - GLYPH_PADDING, static_cast<float>(rect.top) - GLYPH_PADDING,
             static_cast<float>(rect.left + rect.width) + GLYPH_PADDING,
             static_cast<float>(rect.top + rect.height) + GLYPH_PADDING},
            color);
}

void CharacterBatch::addQuad(Edges local, sf::Vector2f translation, Edges texture, sf::Color color) {
    if (m_count == m_vertices.size())
        draw();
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
    const Edges clip{scaleX * local.left + offsetX, scaleY * local.top + offsetY, scaleX * local.right + offsetX,
                     scaleY * local.bottom + offsetY};

    sf::Vertex* v = &m_vertices[m_count];
    const sf::Vertex topLeft({clip.left, clip.top}, color, {texture.left, texture.top});
    const sf::Vertex topRight({clip.right, clip.top}, color, {texture.right, texture.top});
    const sf::Vertex bottomLeft({clip.left, clip.bottom}, color, {texture.left, texture.bottom});
    const sf::Vertex bottomRight({clip.right, clip.bottom}, color, {texture.right, texture.bottom});
    v[0] = topLeft;
    v[1] = topRight;
    v[2] = bottomLeft;
    v[3] = bottomLeft;
    v[4] = topRight;
    v[5] = bottomRight;
    m_count += 6;
}

void CharacterBatch::draw() {
    if (m_count == 0)
        return;
    // The page is looked up at drawing time: adding glyphs may have grown it.
    sf::RenderStates states;
    states.texture = &m_font.getTexture(m_characterSize);
    const sf::View view = m_target.getView();
    m_target.setView(m_clipSpace);
    m_target.draw(m_vertices.data(), m_count, sf::Triangles, states);
    m_target.setView(view);
    m_count = 0;
}

} // namespace ks
