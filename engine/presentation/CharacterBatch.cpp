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

// How many blocks of blockSize pixels cover a length of pixels; at least one.
int blockCount(float pixels, int blockSize) {
    const int blocks = static_cast<int>(std::ceil(pixels / static_cast<float>(blockSize)));
    return std::max(blocks, 1);
}

} // namespace

CharacterBatch::CharacterBatch(sf::RenderTarget& target, const sf::Font& font, unsigned int characterSize,
                               sf::Vector2f cellSize, sf::Color backgroundColor, sf::Vector2f glyphScale)
    : m_target(target), m_font(font), m_character_size(characterSize), m_cell_size(cellSize),
      m_background_color(backgroundColor), m_glyph_scale(glyphScale),
      m_clip_space(sf::FloatRect(-1.0f, 1.0f, 2.0f, -2.0f)), m_block_area(target.getView().getSize()),
      m_block_columns(blockCount(m_block_area.x, BLOCK_SIZE)), m_block_rows(blockCount(m_block_area.y, BLOCK_SIZE)),
      m_painted(static_cast<size_t>(m_block_columns) * static_cast<size_t>(m_block_rows), false) {
    m_frame.reserve(MAX_VERTICES_PER_DRAW);
    m_shown.reserve(MAX_VERTICES_PER_DRAW);
}

void CharacterBatch::add(sf::Vector2f cellCorner, sf::Vector2f glyphOrigin, char32_t character, sf::Color color) {
    const Edges cell = toClipSpace({0.0f, 0.0f, m_cell_size.x, m_cell_size.y}, cellCorner, {1.0f, 1.0f});
    if (m_other_drawing || isPainted(blocksUnder(cell)))
        append(cell, {WHITE_TEXEL, WHITE_TEXEL, WHITE_TEXEL, WHITE_TEXEL}, m_background_color);

    const sf::Uint32 codePoint = character;
    if (hasNoGlyphQuad(codePoint))
        return;
    // Laid out as the text object lays out a one-character string: the
    // baseline one character size below the origin, scaled about the origin
    // by the text's scale, every sum in the same order, so that every vertex
    // lands on the same float.
    const sf::Glyph& glyph = m_font.getGlyph(codePoint, m_character_size, true);
    const float baseline = static_cast<float>(m_character_size);
    const sf::FloatRect& bounds = glyph.bounds;
    const sf::IntRect& rect = glyph.textureRect;
    const Edges quad = toClipSpace({bounds.left - GLYPH_PADDING, baseline + (bounds.top - GLYPH_PADDING),
                                    bounds.left + bounds.width + GLYPH_PADDING,
                                    baseline + (bounds.top + bounds.height + GLYPH_PADDING)},
                                   glyphOrigin, m_glyph_scale);
    markPainted(blocksUnder(quad));
    append(quad,
           {static_cast<float>(rect.left) - GLYPH_PADDING, static_cast<float>(rect.top) - GLYPH_PADDING,
            static_cast<float>(rect.left + rect.width) + GLYPH_PADDING,
            static_cast<float>(rect.top + rect.height) + GLYPH_PADDING},
           color);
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
    m_other_drawing = true;
}

bool CharacterBatch::finishFrame() {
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
    std::fill(m_painted.begin(), m_painted.end(), false);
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

CharacterBatch::Blocks CharacterBatch::blocksUnder(Edges clip) const {
    // Clip space runs from -1 to 1 across the view, upwards.
    const sf::Vector2f size = m_block_area;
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
    Blocks blocks{block(left - 1.0f, m_block_columns), block(top - 1.0f, m_block_rows),
                  block(right + 1.0f, m_block_columns), block(bottom + 1.0f, m_block_rows)};
    blocks.left = std::max(blocks.left, 0);
    blocks.top = std::max(blocks.top, 0);
    blocks.right = std::min(blocks.right, m_block_columns - 1);
    blocks.bottom = std::min(blocks.bottom, m_block_rows - 1);
    return blocks;
}

bool CharacterBatch::isPainted(Blocks blocks) const {
    for (int row = blocks.top; row <= blocks.bottom; row++)
        for (int column = blocks.left; column <= blocks.right; column++)
            if (m_painted[static_cast<size_t>(row * m_block_columns + column)])
                return true;
    return false;
}

void CharacterBatch::markPainted(Blocks blocks) {
    for (int row = blocks.top; row <= blocks.bottom; row++)
        for (int column = blocks.left; column <= blocks.right; column++)
            m_painted[static_cast<size_t>(row * m_block_columns + column)] = true;
}

} // namespace ks
