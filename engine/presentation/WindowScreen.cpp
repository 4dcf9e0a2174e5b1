#include "engine/presentation/WindowScreen.h"

#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/core/Unicode.h"
#include "engine/presentation/BoxDrawing.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/presentation/PlatformDisplay.h"
#include "engine/presentation/Shape.h"
#include "engine/presentation/WindowInput.h"

#include <cmath>
#include <cstdlib>

namespace ks {

namespace {

// Why no X display could be reached, in the player's words.
std::string noDisplayReason() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0')
        return "no display (DISPLAY is not set)";
    return std::string("no display at '") + name + "' (DISPLAY)";
}

// The grid cell, row by row, of a character at a view position: the one the
// terminal would show it in; -1 off the grid.
int gridCellOf(Vector viewPosition) {
    const DisplayManager& display = DisplayManager::getInstance();
    const int column = cellOf(viewPosition.getX());
    const int row = cellOf(viewPosition.getY());
    if (column < 0 || row < 0 || column >= display.getHorizontalChars() || row >= display.getVerticalChars())
        return -1;
    return row * display.getHorizontalChars() + column;
}

} // namespace

WindowScreen::WindowScreen() : m_shape_primitive(0.0f, 30) {}

WindowScreen::~WindowScreen() { close(); }

int WindowScreen::open(std::string& failure) {
    LogManager& log = LogManager::getInstance();
    const Config& config = Config::getInstance();
    // SFML aborts the process when it finds no display, so look first.
    const platform::DisplayConnection display;
    if (!display.isOpen()) {
        failure = "cannot open a window: " + noDisplayReason();
        log.writeLog("DisplayManager::startUp(): Unable to allocate window!");
        return -1;
    }
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    log.writeLog(5, "DisplayManager::startUp(): window resolution (%d, %d) pixels.", static_cast<int>(desktop.width),
                 static_cast<int>(desktop.height));

    const sf::VideoMode mode(static_cast<unsigned int>(config.getWindowHorizontalPixels()),
                             static_cast<unsigned int>(config.getWindowVerticalPixels()), 32);
    m_window = std::make_unique<sf::RenderWindow>(mode, sf::String(config.getWindowTitle()),
                                                  static_cast<sf::Uint32>(config.getWindowStyle()));
    if (!m_window->isOpen()) {
        failure = "cannot open a window";
        log.writeLog("DisplayManager::startUp(): Unable to allocate window!");
        return -1;
    }
    platform::keepGraphicsDriverLoaded();
    m_window->setMouseCursorVisible(config.getShowMouse());
    m_window->setVerticalSyncEnabled(true);
    fitViewToWindow();

    const std::string fontFile = config.getFontFile();
    if (!m_font.loadFromFile(fontFile)) {
        failure = "cannot load the font '" + fontFile + "'";
        log.writeLog("DisplayManager::startUp(): Unable to load font from file '%s'.", fontFile.c_str());
        return -1;
    }
    if (!m_font_coverage.open(fontFile))
        log.writeLog("DisplayManager::startUp(): Warning! Cannot read which characters the font '%s' has.",
                     fontFile.c_str());

    m_cell_rectangle = std::make_unique<sf::RectangleShape>(sf::Vector2f(cellWidth(), cellHeight()));
    m_text = std::make_unique<sf::Text>();
    m_text->setFont(m_font);
    m_text->setStyle(sf::Text::Bold);
    m_text->setCharacterSize(characterSizeFor(cellWidth(), cellHeight(), config.getFontScale()));
    fitGlyphs();

    const sf::Color background = colorToSFML(config.getWindowBackgroundColor());
    m_cell_rectangle->setFillColor(background);
    const int gridCells = config.getWindowHorizontalChars() * config.getWindowVerticalChars();
    m_batch = std::make_unique<CharacterBatch>(*m_window, m_font, m_text->getCharacterSize(),
                                               m_cell_rectangle->getSize(), background, m_glyph_fit, gridCells);
    m_alone_layers = std::make_unique<CharacterLayers>(gridCells);
    return 0;
}

void WindowScreen::fitGlyphs() {
    // The cell as putCharacter places it, relative to the glyph's origin.
    const sf::FloatRect cell(-cellWidth() / 10.0f, cellHeight() / 5.0f, cellWidth(), cellHeight());
    m_glyph_fit = GlyphFit::forFont(m_font, m_text->getCharacterSize(), cell);
    m_text->setScale(m_glyph_fit.getScale());
    const sf::FloatRect box = m_glyph_fit.getGlyphBox();
    LogManager::getInstance().writeLog(
        1,
        "DisplayManager::startUp(): glyphs of up to %.2f x %.2f pixels scaled by (%.3f, %.3f) and moved by "
        "(%.2f, %.2f) pixels to fit cells of %.2f x %.2f.",
        box.width, box.height, m_glyph_fit.getScale().x, m_glyph_fit.getScale().y, m_glyph_fit.getOffset().x,
        m_glyph_fit.getOffset().y, cellWidth(), cellHeight());
}

void WindowScreen::close() {
    // The font's glyph textures are released while the window's OpenGL
    // context still exists, not at the end of the process after SFML has
    // torn its contexts down. Characters still waiting in the batch are
    // dropped with the frame.
    m_batch.reset();
    m_alone_layers.reset();
    m_text.reset();
    m_cell_rectangle.reset();
    m_font = sf::Font();
    m_font_coverage.close();
    m_glyph_fit = GlyphFit();
    m_fitted_window_size = {};
    if (m_window) {
        m_window->close();
        m_window.reset();
    }
}

void WindowScreen::putCharacter(Vector viewPosition, char32_t character, ScreenColor color) {
    const Vector pixel = spacesToPixels(viewPosition);
    // The cell sits a tenth of a cell left and a fifth of a cell down of the
    // glyph's origin, where the bold glyph's body falls. A shake moves both,
    // so that the picture moves as one piece; the glyph is moved further by
    // its fit into the cell.
    const float shakenX = pixel.getX() + static_cast<float>(m_shake_x);
    const float shakenY = pixel.getY() + static_cast<float>(m_shake_y);
    const sf::Vector2f cellCorner(shakenX - cellWidth() / 10.0f, shakenY + cellHeight() / 5.0f);
    const sf::Vector2f glyphOrigin(shakenX + m_glyph_fit.getOffset().x, shakenY + m_glyph_fit.getOffset().y);
    const sf::Color rgb(color.red, color.green, color.blue, 255);
    const char32_t glyph = glyphCharacter(character);
    if (m_batching)
        m_batch->add(cellCorner, glyphOrigin, glyph, rgb, gridCellOf(viewPosition));
    else
        m_alone_layers->add({cellCorner, glyphOrigin, glyph, rgb, gridCellOf(viewPosition)});
}

char32_t WindowScreen::glyphCharacter(char32_t character) {
    // ASCII and the control characters are drawn as they always were.
    if (character < 0xA0 || m_font_coverage.has(character))
        return character;
    DisplayManager::warnOnce(m_reported_missing_glyph, "The font has no glyph for U+%04X", character);
    return m_font_coverage.has(REPLACEMENT_CHARACTER) ? REPLACEMENT_CHARACTER : U'?';
}

void WindowScreen::endLayer() {
    if (m_batch)
        m_batch->endLayer();
    if (m_alone_layers)
        m_alone_layers->endLayer();
}

void WindowScreen::drawShape(const ShapeGeometry& geometry, ScreenColor color, unsigned char opacity) {
    // Every field is set each time: the primitive still holds the layout of
    // the shape drawn before, a square's rotation included.
    sf::CircleShape& circle = m_shape_primitive;
    circle.setFillColor(sf::Color(color.red, color.green, color.blue, opacity));
    circle.setPointCount(geometry.pointCount);
    circle.setRadius(geometry.radius);
    circle.setPosition(geometry.position.getX(), geometry.position.getY());
    circle.setRotation(geometry.rotation);
    // Characters drawn before the shape must lie under it.
    flushCharacters();
    m_window->draw(circle, sf::RenderStates::Default);
}

void WindowScreen::setShake(int x, int y) {
    m_shake_x = x;
    m_shake_y = y;
}

void WindowScreen::flushCharacters() {
    if (m_batch)
        m_batch->allowOtherDrawing();
    drawAloneLayers();
}

void WindowScreen::setBatching(bool batching) {
    // What was gathered so far is drawn before characters go another way.
    flushCharacters();
    m_batching = batching;
}

void WindowScreen::drawAloneLayers() {
    if (!m_alone_layers || m_alone_layers->empty())
        return;
    // The batch clears the window for the frame and keeps it shown.
    m_batch->allowOtherDrawing();
    using Character = CharacterLayers::Character;
    m_alone_layers->drain(
        true,
        [this](const Character& c) {
            m_cell_rectangle->setPosition(c.cellCorner);
            m_window->draw(*m_cell_rectangle);
        },
        [this](const Character& c) { drawGlyphAlone(c.cellCorner, c.glyphOrigin, c.character, c.color); });
}

void WindowScreen::drawGlyphAlone(sf::Vector2f cellCorner, sf::Vector2f glyphOrigin, char32_t character,
                                  sf::Color color) {
    if (BoxDrawing::draws(character)) {
        std::vector<BoxDrawing::Rectangle> pieces;
        BoxDrawing::shape(character, cellWidth(), cellHeight(), pieces);
        sf::ConvexShape piece(4);
        piece.setPosition(cellCorner);
        for (const BoxDrawing::Rectangle& rectangle : pieces) {
            piece.setPoint(0, {rectangle.left, rectangle.top});
            piece.setPoint(1, {rectangle.right, rectangle.top});
            piece.setPoint(2, {rectangle.right, rectangle.bottom});
            piece.setPoint(3, {rectangle.left, rectangle.bottom});
            sf::Color shade = color;
            shade.a = static_cast<sf::Uint8>(std::lround(rectangle.opacity * static_cast<float>(color.a)));
            piece.setFillColor(shade);
            m_window->draw(piece);
        }
        return;
    }
    const sf::Uint32 codePoint = character;
    GlyphFit fit = m_glyph_fit;
    if (character >= 0x80)
        fit = m_glyph_fit.forGlyph(
            GlyphFit::quadOf(m_font.getGlyph(codePoint, m_text->getCharacterSize(), true), m_text->getCharacterSize()));
    m_text->setString(sf::String(codePoint));
    m_text->setScale(fit.getScale());
    m_text->setPosition(glyphOrigin + fit.getOffset() - m_glyph_fit.getOffset());
    m_text->setFillColor(color);
    m_window->draw(*m_text);
    m_text->setScale(m_glyph_fit.getScale());
}

int WindowScreen::present(int captureStep, const std::string& captureFile) {
    drawAloneLayers();
    const bool capturing = !captureFile.empty();
    if (capturing)
        flushCharacters();
    // A frame that repeats the one on show is not drawn or shown again.
    if (m_batch->finishFrame()) {
        if (capturing)
            saveCapture(captureStep, captureFile);
        m_window->display();
    }
    // The next frame is drawn whole in the window's present shape.
    fitViewToWindow();
    return 0;
}

void WindowScreen::saveCapture(int step, const std::string& file) {
    sf::Texture picture;
    const sf::Vector2u size = m_window->getSize();
    if (!picture.create(size.x, size.y)) {
        LogManager::getInstance().writeLog("DisplayManager::saveCapture(): Error! Unable to make a texture.");
        return;
    }
    picture.update(*m_window);
    if (!picture.copyToImage().saveToFile(file))
        LogManager::getInstance().writeLog("DisplayManager::saveCapture(): Error! Unable to save '%s'.", file.c_str());
    else
        LogManager::getInstance().writeLog(1, "DisplayManager::saveCapture(): the frame of step %d saved in '%s'.",
                                           step, file.c_str());
}

std::unique_ptr<InputSource> WindowScreen::makeInput() { return std::make_unique<WindowInput>(*this); }

void WindowScreen::fitViewToWindow() {
    if (!m_window || m_window->getSize() == m_fitted_window_size)
        return;
    m_fitted_window_size = m_window->getSize();
    const DisplayManager& display = DisplayManager::getInstance();
    const float width = static_cast<float>(display.getHorizontalPixels());
    const float height = static_cast<float>(display.getVerticalPixels());
    sf::View view(sf::FloatRect(0.0f, 0.0f, width, height));
    view.setViewport(letterboxViewport(width, height, m_fitted_window_size.x, m_fitted_window_size.y));
    m_window->setView(view);
    LogManager::getInstance().writeLog(5, "DisplayManager::fitViewToWindow(): window of (%u, %u) pixels.",
                                       m_fitted_window_size.x, m_fitted_window_size.y);
}

Vector WindowScreen::windowToPicturePixels(int x, int y) const {
    const Vector pixel(static_cast<float>(x), static_cast<float>(y));
    if (!m_window)
        return pixel;
    // The viewport in whole pixels, as OpenGL is given it. For a picture
    // that fills a window of its own size every step is exact.
    const sf::View& view = m_window->getView();
    const sf::IntRect port = m_window->getViewport(view);
    if (port.width <= 0 || port.height <= 0)
        return pixel;
    const sf::Vector2f corner = view.getCenter() - view.getSize() / 2.0f;
    return Vector(
        corner.x + (pixel.getX() - static_cast<float>(port.left)) * view.getSize().x / static_cast<float>(port.width),
        corner.y + (pixel.getY() - static_cast<float>(port.top)) * view.getSize().y / static_cast<float>(port.height));
}

sf::FloatRect letterboxViewport(float pictureWidth, float pictureHeight, unsigned int windowWidth,
                                unsigned int windowHeight) {
    if (!(pictureWidth > 0.0f && pictureHeight > 0.0f) || windowWidth == 0 || windowHeight == 0)
        return {0.0f, 0.0f, 1.0f, 1.0f};
    // Cross products in double decide which side limits, so that the
    // limiting side gets exactly the whole window.
    const double pictureW = pictureWidth, pictureH = pictureHeight;
    const double windowW = windowWidth, windowH = windowHeight;
    if (windowW * pictureH <= windowH * pictureW) {
        // As wide as the window, with bars above and below.
        const float share = static_cast<float>(windowW * pictureH / pictureW / windowH);
        return {0.0f, (1.0f - share) / 2.0f, 1.0f, share};
    }
    // As tall as the window, with bars left and right.
    const float share = static_cast<float>(windowH * pictureW / pictureH / windowW);
    return {(1.0f - share) / 2.0f, 0.0f, share, 1.0f};
}

} // namespace ks
