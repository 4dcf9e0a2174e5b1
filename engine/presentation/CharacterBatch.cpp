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
                               sf::Vector2f cellSize, sf::Color backgroundColor, const GlyphFit& glyphFit,
                               int gridCells)
    : m_target(target), m_font(font), m_character_size(characterSize), m_cell_size(cellSize),
      m_background_color(backgroundColor), m_glyph_fit(glyphFit), m_clip_space(sf::FloatRect(-1.0f, 1.0f, 2.0f, -2.0f)),
      m_layers(gridCells) {
    m_frame.reserve(MAX_VERTICES_PER_DRAW);
    m_shown.reserve(MAX_VERTICES_PER_DRAW);
}

void CharacterBatch::add(sf::Vector2f cellCorner, sf::Vector2f glyphOrigin, char32_t character, sf::Color color,
                         int gridCell) {
    m_layers.add({cellCorner, glyphOrigin, character, color, gridCell});
}

void CharacterBatch::addLayers() {
    using Character = CharacterLayers::Character;
    // Cells paint the colour the target was cleared to: they matter only
    // over what something else drew into it.
    m_layers.drain(
        m_other_drawing, [this](const Character& c) { addCell(c.cellCorner); },
        [this](const Character& c) {
            if (BoxDrawing::draws(c.character))
                addShape(c.cellCorner, c.character, c.color);
            else if (!hasNoGlyphQuad(c.character))
                addGlyph(c.glyphOrigin, c.character, c.color);
        });
}

void CharacterBatch::addCell(sf::Vector2f cellCorner) {
    const Edges cell = toClipSpace({0.0f, 0.0f, m_cell_size.x, m_cell_size.y}, cellCorner, {1.0f, 1.0f});
    append(m_frame, cell, {WHITE_TEXEL, WHITE_TEXEL, WHITE_TEXEL, WHITE_TEXEL}, m_background_color);
}

void CharacterBatch::addGlyph(sf::Vector2f glyphOrigin, char32_t character, sf::Color color) {
    // Laid out as the text object lays out a one-character string: the
    // baseline one character size below the origin, scaled about the origin
    // by the text's scale, every sum in the same order, so that every vertex
    // lands on the same float.
    const sf::Glyph& glyph = m_font.getGlyph(character, m_character_size, true);
    const GlyphFit& fit = fitOf(character, glyph);
    if (&fit != &m_glyph_fit)
        glyphOrigin += fit.getOffset() - m_glyph_fit.getOffset();
    const float baseline = static_cast<float>(m_character_size);
    const sf::FloatRect& bounds = glyph.bounds;
    const sf::IntRect& rect = glyph.textureRect;
    const Edges quad = toClipSpace({bounds.left - GLYPH_PADDING, baseline + (bounds.top - GLYPH_PADDING),
                                    bounds.left + bounds.width + GLYPH_PADDING,
                                    baseline + (bounds.top + bounds.height + GLYPH_PADDING)},
                                   glyphOrigin, fit.getScale());
    append(m_frame, quad,
           {static_cast<float>(rect.left) - GLYPH_PADDING, static_cast<float>(rect.top) - GLYPH_PADDING,
            static_cast<float>(rect.left + rect.width) + GLYPH_PADDING,
            static_cast<float>(rect.top + rect.height) + GLYPH_PADDING},
           color);
}

void CharacterBatch::addShape(sf::Vector2f cellCorner, char32_t character, sf::Color color) {
    BoxDrawing::shape(character, m_cell_size.x, m_cell_size.y, m_shape);
    for (const BoxDrawing::Rectangle& piece : m_shape) {
        const Edges quad = toClipSpace({piece.left, piece.top, piece.right, piece.bottom}, cellCorner, {1.0f, 1.0f});
        sf::Color shade = color;
        shade.a = static_cast<sf::Uint8>(std::lround(piece.opacity * static_cast<float>(color.a)));
        append(m_frame, quad, {WHITE_TEXEL, WHITE_TEXEL, WHITE_TEXEL, WHITE_TEXEL}, shade);
    }
}

const GlyphFit& CharacterBatch::fitOf(char32_t character, const sf::Glyph& glyph) {
    // The ASCII glyphs made the box the common fit is for; the others are
    // looked up once each.
    if (character < 0x80)
        return m_glyph_fit;
    const auto known = m_own_fits.find(character);
    if (known != m_own_fits.end())
        return known->second;
    return m_own_fits.emplace(character, m_glyph_fit.forGlyph(GlyphFit::quadOf(glyph, m_character_size))).first->second;
}

CharacterBatch::Edges CharacterBatch::toClipSpace(Edges local, sf::Vector2f translation, sf::Vector2f scale) const {
    // A shape or text drawn on its own reaches OpenGL as local vertices with
    // its translation and scale as the model-view matrix, and the pipeline
    // multiplies the view's projection with that matrix before it transforms
    // the vertices. The batch does the same sums in the same order and hands
    // OpenGL the results under an identity projection, so that every vertex
    // ends on the very same float, and so every pixel, as when drawn on its
    // own. (The window's view is never rotated.)
    const float* projection = m_target.getView().getTransform().getMatrix();
    const float scaleX = projection[0] * scale.x, scaleY = projection[5] * scale.y;
    const float offsetX = projection[0] * translation.x + projection[12];
    const float offsetY = projection[5] * translation.y + projection[13];
    return {scaleX * local.left + offsetX, scaleY * local.top + offsetY, scaleX * local.right + offsetX,
            scaleY * local.bottom + offsetY};
}

void CharacterBatch::append(std::vector<sf::Vertex>& vertices, Edges clip, Edges texture, sf::Color color) {
    const sf::Vertex topLeft({clip.left, clip.top}, color, {texture.left, texture.top});
    const sf::Vertex topRight({clip.right, clip.top}, color, {texture.right, texture.top});
    const sf::Vertex bottomLeft({clip.left, clip.bottom}, color, {texture.left, texture.bottom});
    const sf::Vertex bottomRight({clip.right, clip.bottom}, color, {texture.right, texture.bottom});
    vertices.push_back(topLeft);
    vertices.push_back(topRight);
    vertices.push_back(bottomLeft);
    vertices.push_back(bottomLeft);
    vertices.push_back(topRight);
    vertices.push_back(bottomRight);
}

void CharacterBatch::allowOtherDrawing() {
    addLayers();
    openFrame();
    drawPending();
    m_other_drawing = true;
}

bool CharacterBatch::finishFrame() {
    addLayers();
    const bool draw = mustDraw();
    if (draw) {
        openFrame();
        drawPending();
        m_shown.swap(m_frame);
        m_shown_is_known = !m_other_drawing;
        m_shown_size = m_target.getSize();
        m_frames_not_drawn = 0;
    } else {
        m_frames_not_drawn++;
    }
    m_frame.clear();
    m_drawn = 0;
    m_frame_open = false;
    m_other_drawing = false;
    return draw;
}

bool CharacterBatch::mustDraw() const {
    if (m_other_drawing || !m_shown_is_known || m_frames_not_drawn + 1 >= REFRESH_FRAMES ||
        m_target.getSize() != m_shown_size)
        return true;
    auto same = [](const sf::Vertex& a, const sf::Vertex& b) {
        return a.position == b.position && a.color == b.color && a.texCoords == b.texCoords;
    };
    return !std::equal(m_frame.begin(), m_frame.end(), m_shown.begin(), m_shown.end(), same);
}

void CharacterBatch::openFrame() {
    if (m_frame_open)
        return;
    m_target.clear(m_background_color);
    m_frame_open = true;
}

void CharacterBatch::drawPending() {
    if (m_drawn == m_frame.size())
        return;
    // The page is looked up at drawing time: adding glyphs may have grown it.
    sf::RenderStates states;
    states.texture = &m_font.getTexture(m_character_size);
    const sf::View view = m_target.getView();
    // The quads are in the view's clip space, which its viewport places in
    // the target.
    m_clip_space.setViewport(view.getViewport());
    m_target.setView(m_clip_space);
    while (m_drawn < m_frame.size()) {
        const std::size_t count = std::min(m_frame.size() - m_drawn, MAX_VERTICES_PER_DRAW);
        m_target.draw(&m_frame[m_drawn], count, sf::Triangles, states);
        m_drawn += count;
    }
    m_target.setView(view);
}

} // namespace ks
