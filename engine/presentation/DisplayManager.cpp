#include "engine/presentation/DisplayManager.h"

#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/core/LoopState.h"
#include "engine/core/Random.h"
#include "engine/core/Unicode.h"
#include "engine/presentation/PlatformDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace ks {

namespace {

// No font renders a glyph larger than this usefully; the cap keeps the
// conversion to an unsigned size defined for any font scale.
constexpr float MAX_CHARACTER_SIZE = 65535.0f;
// How far left of a cell a character may lie and still be drawn in it.
constexpr float CELL_TOLERANCE = 0.001f;

// a + b, held at the limits of int instead of overflowing.
int saturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float cellSize(int pixels, int chars) {
    if (chars <= 0)
        return 0.0f;
    return static_cast<float>(pixels) / static_cast<float>(chars);
}

// A shake offset in pixels as whole cells of the given size.
int shakeCells(int offset, float cellSize) {
    if (!(cellSize > 0.0f))
        return 0;
    return static_cast<int>(std::lround(static_cast<float>(offset) / cellSize));
}

// Why no X display could be reached, in the player's words.
std::string noDisplayReason() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0')
        return "no display (DISPLAY is not set)";
    return std::string("no display at '") + name + "' (DISPLAY)";
}

} // namespace

DisplayManager::DisplayManager() { setType("DisplayManager"); }

DisplayManager& DisplayManager::getInstance() {
    static DisplayManager instance;
    return instance;
}

int DisplayManager::startUp() {
    LogManager& log = LogManager::getInstance();
    if (isStarted()) {
        log.writeLog("DisplayManager::startUp(): Already started.");
        return 0;
    }

    const Config& config = Config::getInstance();
    m_window_horizontal_pixels = config.getWindowHorizontalPixels();
    m_window_vertical_pixels = config.getWindowVerticalPixels();
    m_window_horizontal_chars = config.getWindowHorizontalChars();
    m_window_vertical_chars = config.getWindowVerticalChars();

    if (config.getHeadless()) {
        log.writeLog(1, "DisplayManager::startUp(): not doing graphics since in headless mode.");
    } else if (config.getTerminalDisplay()) {
        if (startTerminal() != 0)
            return -1;
    } else {
        // SFML aborts the process when it finds no display, so look first.
        const platform::DisplayConnection display;
        if (!display.isOpen()) {
            setStartUpFailure("cannot open a window: " + noDisplayReason());
            log.writeLog("DisplayManager::startUp(): Unable to allocate window!");
            return -1;
        }
        const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
        log.writeLog(5, "DisplayManager::startUp(): window resolution (%d, %d) pixels.",
                     static_cast<int>(desktop.width), static_cast<int>(desktop.height));

        const sf::VideoMode mode(static_cast<unsigned int>(m_window_horizontal_pixels),
                                 static_cast<unsigned int>(m_window_vertical_pixels), 32);
        m_window = std::make_unique<sf::RenderWindow>(mode, sf::String(config.getWindowTitle()),
                                                      static_cast<sf::Uint32>(config.getWindowStyle()));
        if (!m_window->isOpen()) {
            setStartUpFailure("cannot open a window");
            log.writeLog("DisplayManager::startUp(): Unable to allocate window!");
            return -1;
        }
        platform::keepGraphicsDriverLoaded();
        m_window->setMouseCursorVisible(config.getShowMouse());
        m_window->setVerticalSyncEnabled(true);
        fitViewToWindow();

        const std::string fontFile = config.getFontFile();
        if (!m_font.loadFromFile(fontFile)) {
            setStartUpFailure("cannot load the font '" + fontFile + "'");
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
        const int gridCells = m_window_horizontal_chars * m_window_vertical_chars;
        m_batch = std::make_unique<CharacterBatch>(*m_window, m_font, m_text->getCharacterSize(),
                                                   m_cell_rectangle->getSize(), background, m_glyph_fit, gridCells);
        m_alone_layers = std::make_unique<CharacterLayers>(gridCells);
    }

    Manager::startUp();
    log.writeLog(5, "DisplayManager::startUp(): successfully started.");
    return 0;
}

int DisplayManager::startTerminal() {
    LogManager& log = LogManager::getInstance();
    if (!platform::isTerminal(stdout) || !platform::isTerminal(stdin)) {
        setStartUpFailure("cannot draw in the terminal: standard input and output are not both a terminal");
        log.writeLog("DisplayManager::startUp(): Unable to draw in the terminal: no terminal on standard output and "
                     "input.");
        return -1;
    }
    const Config& config = Config::getInstance();
    m_terminal = std::make_unique<TerminalScreen>(m_window_horizontal_chars, m_window_vertical_chars,
                                                  terminalColorFor(config.getWindowBackgroundColor()));
    if (!m_terminal->open(stdout, stdin)) {
        const char* type = std::getenv("TERM");
        setStartUpFailure(std::string("cannot draw in the terminal: unknown terminal type '") + (type ? type : "") +
                          "'");
        log.writeLog("DisplayManager::startUp(): Unable to draw in the terminal of type '%s'.", type ? type : "");
        m_terminal.reset();
        return -1;
    }
    log.writeLog(1, "DisplayManager::startUp(): drawing in the terminal, with %d colours.",
                 m_terminal->getColorCount());
    return 0;
}

void DisplayManager::fitGlyphs() {
    // The cell as drawCharacter places it, relative to the glyph's origin.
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

void DisplayManager::shutDown() {
    // The font's glyph textures are released while the window's OpenGL
    // context still exists, not at the end of the process after SFML has
    // torn its contexts down; a later start-up loads the font again.
    // Characters still waiting in the batch are dropped with the frame.
    m_batch.reset();
    m_alone_layers.reset();
    m_text.reset();
    m_cell_rectangle.reset();
    m_font = sf::Font();
    m_font_coverage.close();
    m_glyph_fit = GlyphFit();
    m_fitted_window_size = {};
    if (m_terminal) {
        m_terminal->close();
        m_terminal.reset();
    }
    if (m_window) {
        m_window->close();
        m_window.reset();
    }
    Manager::shutDown();
    LogManager::getInstance().writeLog(5, "DisplayManager::shutDown(): successfully stopped.");
}

int DisplayManager::drawCharacter(Vector worldPosition, char32_t character, Color color) {
    if (Config::getInstance().getHeadless())
        return -1;
    if (m_terminal && isStarted()) {
        drawTerminalCharacter(worldPosition, character, terminalColorFor(color));
        return 0;
    }
    // colorToRGB leaves CUSTOM and unsupported colours alone: they draw white.
    unsigned char red = 255, green = 255, blue = 255;
    colorToRGB(color, red, green, blue);
    return drawCharacter(worldPosition, character, red, green, blue);
}

int DisplayManager::drawCharacter(Vector worldPosition, char32_t character, unsigned char red, unsigned char green,
                                  unsigned char blue) {
    if (!isStarted()) {
        LogManager::getInstance().writeLog("%s not started!", getType().c_str());
        return -1;
    }
    if (m_terminal) {
        drawTerminalCharacter(worldPosition, character,
                              terminalColorFor(red, green, blue, m_terminal->getColorCount()));
        return 0;
    }
    if (!m_window)
        return -1;

    const Vector view = worldToView(worldPosition);
    const Vector pixel = spacesToPixels(view);

    // The cell sits a tenth of a cell left and a fifth of a cell down of the
    // glyph's origin, where the bold glyph's body falls. A shake moves both,
    // so that the picture moves as one piece; the glyph is moved further by
    // its fit into the cell.
    const float shakenX = pixel.getX() + static_cast<float>(m_shake_offset_x);
    const float shakenY = pixel.getY() + static_cast<float>(m_shake_offset_y);
    const sf::Vector2f cellCorner(shakenX - cellWidth() / 10.0f, shakenY + cellHeight() / 5.0f);
    const sf::Vector2f glyphOrigin(shakenX + m_glyph_fit.getOffset().x, shakenY + m_glyph_fit.getOffset().y);
    const sf::Color color(red, green, blue, 255);
    const char32_t glyph = glyphCharacter(cellCharacter(character));
    if (m_batching)
        m_batch->add(cellCorner, glyphOrigin, glyph, color, gridCellOf(view));
    else
        drawCharacterAlone(cellCorner, glyphOrigin, glyph, color, gridCellOf(view));
    return 0;
}

char32_t DisplayManager::cellCharacter(char32_t character) {
    // A char above 127 arrives sign-extended where char is signed: it names
    // the Latin-1 character of its byte, as it always has.
    if (character >= 0xFFFFFF80u)
        character &= 0xFFu;
    if (fitsOneCell(character))
        return character;
    warnOnce(m_reported_unfit_character, "U+%04X does not fill one cell", character);
    return REPLACEMENT_CHARACTER;
}

char32_t DisplayManager::glyphCharacter(char32_t character) {
    // ASCII and the control characters are drawn as they always were.
    if (character < 0xA0 || m_font_coverage.has(character))
        return character;
    warnOnce(m_reported_missing_glyph, "The font has no glyph for U+%04X", character);
    return m_font_coverage.has(REPLACEMENT_CHARACTER) ? REPLACEMENT_CHARACTER : U'?';
}

void DisplayManager::warnOnce(bool& reported, const char* what, char32_t character) {
    if (reported)
        return;
    reported = true;
    char text[64];
    std::snprintf(text, sizeof text, what, static_cast<unsigned int>(character));
    LogManager::getInstance().writeLog(
        1, "DisplayManager::drawCharacter(): Warning! %s; drawn as U+FFFD (reported once).", text);
}

void DisplayManager::drawTerminalCharacter(Vector worldPosition, char32_t character, int color) {
    const Vector view = worldToView(worldPosition);
    // A character a hair left of its cell, as float sums leave it, still
    // lands in it.
    const sf::Vector2i shake = terminalShake();
    m_terminal->put(static_cast<int>(std::floor(view.getX() + CELL_TOLERANCE)) + shake.x,
                    static_cast<int>(std::floor(view.getY() + CELL_TOLERANCE)) + shake.y, cellCharacter(character),
                    color);
}

void DisplayManager::fillTerminalCell(int column, int row, unsigned char red, unsigned char green, unsigned char blue) {
    if (!m_terminal)
        return;
    const sf::Vector2i shake = terminalShake();
    m_terminal->fill(column + shake.x, row + shake.y, terminalColorFor(red, green, blue, m_terminal->getColorCount()));
}

sf::Vector2i DisplayManager::terminalShake() const {
    return {shakeCells(m_shake_offset_x, cellWidth()), shakeCells(m_shake_offset_y, cellHeight())};
}

int DisplayManager::gridCellOf(Vector viewPosition) const {
    const int column = static_cast<int>(std::floor(viewPosition.getX() + CELL_TOLERANCE));
    const int row = static_cast<int>(std::floor(viewPosition.getY() + CELL_TOLERANCE));
    if (column < 0 || row < 0 || column >= m_window_horizontal_chars || row >= m_window_vertical_chars)
        return -1;
    return row * m_window_horizontal_chars + column;
}

void DisplayManager::drawCharacterAlone(sf::Vector2f cellCorner, sf::Vector2f glyphOrigin, char32_t character,
                                        sf::Color color, int gridCell) {
    m_alone_layers->add({cellCorner, glyphOrigin, character, color, gridCell});
}

void DisplayManager::drawAloneLayers() {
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

void DisplayManager::drawGlyphAlone(sf::Vector2f cellCorner, sf::Vector2f glyphOrigin, char32_t character,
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

void DisplayManager::endLayer() {
    if (m_batch)
        m_batch->endLayer();
    if (m_alone_layers)
        m_alone_layers->endLayer();
}

void DisplayManager::flushCharacters() {
    if (m_batch)
        m_batch->allowOtherDrawing();
    drawAloneLayers();
}

void DisplayManager::setCharacterBatching(bool batching) {
    // What was gathered so far is drawn before characters go another way.
    flushCharacters();
    m_batching = batching;
}

int DisplayManager::drawText(Vector worldPosition, const std::string& text, Justification justification, Color color) {
    if (!isStarted()) {
        LogManager::getInstance().writeLog("%s not started!", getType().c_str());
        return -1;
    }
    if (!m_window && !m_terminal)
        return -1;

    bool malformed = false;
    const std::u32string characters = decodeUtf8Lenient(text, &malformed);
    if (malformed && !m_reported_malformed_text) {
        LogManager::getInstance().writeLog(
            1, "DisplayManager::drawText(): Warning! Malformed UTF-8 in '%s'; drawn as U+FFFD (reported once).",
            text.c_str());
        m_reported_malformed_text = true;
    }
    const int length = static_cast<int>(characters.size());
    float x = worldPosition.getX();
    if (justification == JUSTIFY_CENTER)
        x -= static_cast<float>(length / 2);
    else if (justification == JUSTIFY_RIGHT)
        x -= static_cast<float>(length);

    unsigned char red = 255, green = 255, blue = 255;
    colorToRGB(color, red, green, blue);
    for (int i = 0; i < length; i++) {
        const Vector position(x + static_cast<float>(i), worldPosition.getY());
        if (m_terminal)
            drawTerminalCharacter(position, characters[static_cast<std::size_t>(i)], terminalColorFor(color));
        else
            drawCharacter(position, characters[static_cast<std::size_t>(i)], red, green, blue);
    }
    return 0;
}

int DisplayManager::presentFrame() {
    if (!isStarted()) {
        LogManager::getInstance().writeLog("%s not started!", getType().c_str());
        return -1;
    }
    if (m_terminal) {
        m_terminal->present();
        advanceShake();
        return 0;
    }
    if (!m_window) {
        // Without a window a shake still runs its course: its offsets draw
        // on the game's random numbers, so a game goes the same way headless
        // as in a window, and a replay recorded in one verifies in the other.
        advanceShake();
        return -1;
    }

    drawAloneLayers();
    // The frame drawn in the previous step is the one shown now.
    const bool capturing = !m_capture_file.empty() && LoopState::getInstance().getStepCount() == m_capture_step + 1;
    if (capturing)
        flushCharacters();
    // A frame that repeats the one on show is not drawn or shown again.
    if (m_batch->finishFrame()) {
        if (capturing)
            saveCapture();
        m_window->display();
    }
    // The next frame is drawn whole in the window's present shape.
    fitViewToWindow();
    advanceShake();
    return 0;
}

void DisplayManager::advanceShake() {
    if (m_shake_duration > 0) {
        m_shake_offset_x = shakeOffset(m_shake_severity_x);
        m_shake_offset_y = shakeOffset(m_shake_severity_y);
        m_shake_duration--;
    } else {
        m_shake_offset_x = 0;
        m_shake_offset_y = 0;
    }
}

void DisplayManager::captureFrame(int step, const std::string& file_name) {
    m_capture_step = step;
    m_capture_file = file_name;
}

void DisplayManager::saveCapture() {
    sf::Texture picture;
    const sf::Vector2u size = m_window->getSize();
    if (!picture.create(size.x, size.y)) {
        LogManager::getInstance().writeLog("DisplayManager::saveCapture(): Error! Unable to make a texture.");
        return;
    }
    picture.update(*m_window);
    if (!picture.copyToImage().saveToFile(m_capture_file))
        LogManager::getInstance().writeLog("DisplayManager::saveCapture(): Error! Unable to save '%s'.",
                                           m_capture_file.c_str());
    else
        LogManager::getInstance().writeLog(1, "DisplayManager::saveCapture(): the frame of step %d saved in '%s'.",
                                           m_capture_step, m_capture_file.c_str());
    m_capture_file.clear();
}

int DisplayManager::shakeOffset(int severity) {
    // A negative severity shakes as little as 0; the sums are wide enough
    // for any int severity.
    const long long s = std::max(severity, 0);
    const long long offset = s - 2 * (randomInt() % (s + 1)) + 1;
    return static_cast<int>(std::min<long long>(offset, std::numeric_limits<int>::max()));
}

void DisplayManager::shake(int severityX, int severityY, int duration, bool add) {
    if (add) {
        m_shake_severity_x = saturatingAdd(m_shake_severity_x, severityX);
        m_shake_severity_y = saturatingAdd(m_shake_severity_y, severityY);
        m_shake_duration = saturatingAdd(m_shake_duration, duration);
    } else {
        m_shake_severity_x = severityX;
        m_shake_severity_y = severityY;
        m_shake_duration = duration;
    }
}

void DisplayManager::fitViewToWindow() {
    if (!m_window || m_window->getSize() == m_fitted_window_size)
        return;
    m_fitted_window_size = m_window->getSize();
    const float width = static_cast<float>(m_window_horizontal_pixels);
    const float height = static_cast<float>(m_window_vertical_pixels);
    sf::View view(sf::FloatRect(0.0f, 0.0f, width, height));
    view.setViewport(letterboxViewport(width, height, m_fitted_window_size.x, m_fitted_window_size.y));
    m_window->setView(view);
    LogManager::getInstance().writeLog(5, "DisplayManager::fitViewToWindow(): window of (%u, %u) pixels.",
                                       m_fitted_window_size.x, m_fitted_window_size.y);
}

Vector DisplayManager::windowToPicturePixels(int x, int y) const {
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

float cellWidth() {
    const DisplayManager& display = DisplayManager::getInstance();
    return cellSize(display.getHorizontalPixels(), display.getHorizontalChars());
}

float cellHeight() {
    const DisplayManager& display = DisplayManager::getInstance();
    return cellSize(display.getVerticalPixels(), display.getVerticalChars());
}

unsigned int characterSizeFor(float cellWidth, float cellHeight, float fontScale) {
    const float smaller = cellHeight > cellWidth ? cellWidth : cellHeight;
    const float size = smaller * fontScale;
    // The negated test also catches NaN.
    if (!(size >= 1.0f))
        return 1;
    return static_cast<unsigned int>(std::min(size, MAX_CHARACTER_SIZE));
}

Vector spacesToPixels(Vector spaces) {
    const Vector pixels(spaces.getX() * cellWidth(), spaces.getY() * cellHeight());
    LogManager::getInstance().writeLog(30, "spacesToPixels(int): spaces (%.2f,%.2f) = pixels (%.2f,%.2f)",
                                       spaces.getX(), spaces.getY(), pixels.getX(), pixels.getY());
    return pixels;
}

Vector pixelsToSpaces(Vector pixels) {
    const float width = cellWidth();
    const float height = cellHeight();
    const Vector spaces(width == 0.0f ? 0.0f : pixels.getX() / width, height == 0.0f ? 0.0f : pixels.getY() / height);
    LogManager::getInstance().writeLog(30, "pixelsToSpaces(): pixels (%.2f,%.2f) = spaces (%.2f,%.2f)", pixels.getX(),
                                       pixels.getY(), spaces.getX(), spaces.getY());
    return spaces;
}

Vector worldToView(Vector worldPosition) { return worldPosition - DisplayManager::getInstance().getViewOrigin(); }

Vector viewToWorld(Vector viewPosition) { return viewPosition + DisplayManager::getInstance().getViewOrigin(); }

void colorToRGB(Color color, unsigned char& red, unsigned char& green, unsigned char& blue) {
    switch (color) {
    case BLACK: red = 0, green = 0, blue = 0; return;
    case RED: red = 255, green = 0, blue = 0; return;
    case GREEN: red = 0, green = 255, blue = 0; return;
    case YELLOW: red = 255, green = 255, blue = 0; return;
    case BLUE: red = 0, green = 0, blue = 255; return;
    case MAGENTA: red = 255, green = 0, blue = 255; return;
    case CYAN: red = 0, green = 255, blue = 255; return;
    case WHITE: red = 255, green = 255, blue = 255; return;
    case CUSTOM: return;
    }
    LogManager::getInstance().writeLog(5, "colorToRGB(): Color %d not supported.", static_cast<int>(color));
}

sf::Color colorToSFML(Color color) {
    switch (color) {
    case BLACK: return sf::Color::Black;
    case RED: return sf::Color::Red;
    case GREEN: return sf::Color::Green;
    case YELLOW: return sf::Color::Yellow;
    case BLUE: return sf::Color::Blue;
    case MAGENTA: return sf::Color::Magenta;
    case CYAN: return sf::Color::Cyan;
    case WHITE: return sf::Color::White;
    case CUSTOM: LogManager::getInstance().writeLog(5, "colorToSFML(): Color is CUSTOM."); return sf::Color::White;
    }
    LogManager::getInstance().writeLog(5, "colorToSFML(): Color %d not supported.", static_cast<int>(color));
    return sf::Color::White;
}

} // namespace ks
