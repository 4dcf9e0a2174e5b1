/*
 * Turns world positions into view positions and passes characters, shapes and shake offsets to the
 * Screen that startUp gets from makeScreen; the painting itself is the screen's work. Single
 * characters and those of drawText all go through putCharacter, which applies the view origin and
 * the one-cell rule. presentFrame shows what was drawn and then picks the shake offsets for the
 * frame after it. m_screen is null before startUp and after shutDown, so the methods test
 * isStarted() or the pointer before they use it. The free functions at the end convert units and
 * colours, with the pixel and grid sizes startUp read from Config.
 */
#include "engine/presentation/DisplayManager.h"

#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/core/LoopState.h"
#include "engine/core/Random.h"
#include "engine/core/Unicode.h"
#include "engine/presentation/InputSource.h"
#include "engine/presentation/Screen.h"
#ifndef __EMSCRIPTEN__
#include "engine/presentation/WindowScreen.h"
#endif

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
// a + b, held at the limits of int instead of overflowing.
int saturatingAdd(int a, int b) {
    // The sum is formed in long long because int overflow is undefined: the largest int plus 1 is
    // computed exactly and then clamped back to the largest int.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float cellSize(int pixels, int chars) {
    // The counts are 0 until startUp has read the settings; returning 0 here avoids a division by
    // zero, and pixelsToSpaces tests for that 0.
    if (chars <= 0)
        return 0.0f;
    return static_cast<float>(pixels) / static_cast<float>(chars);
}

} // namespace

DisplayManager::DisplayManager() { setType("DisplayManager"); }

DisplayManager& DisplayManager::getInstance() {
    static DisplayManager instance;
    return instance;
}

int DisplayManager::startUp() {
    LogManager& log = LogManager::getInstance();
    // A second call leaves the open screen and the sizes already read as they are, and counts as
    // success.
    if (isStarted()) {
        log.writeLog("DisplayManager::startUp(): Already started.");
        return 0;
    }

    // The sizes are copied once, so cellWidth() and cellHeight() keep to these values until the
    // next successful pass through here.
    const Config& config = Config::getInstance();
    m_window_horizontal_pixels = config.getWindowHorizontalPixels();
    m_window_vertical_pixels = config.getWindowVerticalPixels();
    m_window_horizontal_chars = config.getWindowHorizontalChars();
    m_window_vertical_chars = config.getWindowVerticalChars();

    m_screen = makeScreen();
    std::string failure;
    if (m_screen->open(failure) != 0) {
        setStartUpFailure(failure);
        // Whatever the screen opened before it failed is closed with it.
        m_screen.reset();
        return -1;
    }
#ifndef __EMSCRIPTEN__
    // The web build has no window (see DisplayManagerWindow.cpp).
    m_window_screen = dynamic_cast<WindowScreen*>(m_screen.get());
#endif
    // The shake fields belong to the manager and outlive a screen, so a newly opened one is told
    // the present offsets at once.
    m_screen->setShake(m_shake_offset_x, m_shake_offset_y);

    Manager::startUp();
    log.writeLog(5, "DisplayManager::startUp(): successfully started.");
    return 0;
}

void DisplayManager::shutDown() {
    // This pointer looks into the object m_screen owns, so it is cleared before that object is
    // destroyed and never dangles.
    m_window_screen = nullptr;
    if (m_screen) {
        m_screen->close();
        m_screen.reset();
    }
    Manager::shutDown();
    LogManager::getInstance().writeLog(5, "DisplayManager::shutDown(): successfully stopped.");
}

bool DisplayManager::hasScreen() const { return m_screen && m_screen->draws(); }

bool DisplayManager::hasRoom() const { return !m_screen || m_screen->hasRoom(); }

std::unique_ptr<InputSource> DisplayManager::makeInput() { return m_screen ? m_screen->makeInput() : nullptr; }

int DisplayManager::drawCharacter(Vector worldPosition, char32_t character, Color color) {
    if (Config::getInstance().getHeadless())
        return -1;
    // colorToRGB leaves CUSTOM and unsupported colours alone: they draw white.
    ScreenColor screenColor;
    // The screen receives the palette entry as well as its bytes, whereas the overload taking red,
    // green and blue marks its colour GIVEN_AS_RGB.
    screenColor.palette = color;
    colorToRGB(color, screenColor.red, screenColor.green, screenColor.blue);
    return putCharacter(worldPosition, character, screenColor);
}

int DisplayManager::drawCharacter(Vector worldPosition, char32_t character, unsigned char red, unsigned char green,
                                  unsigned char blue) {
    return putCharacter(worldPosition, character, {ScreenColor::GIVEN_AS_RGB, red, green, blue});
}

int DisplayManager::putCharacter(Vector worldPosition, char32_t character, const ScreenColor& color) {
    // This test must come first: m_screen is dereferenced below without a null check. A screen
    // that doesn't draw is refused silently, with no log line for each character.
    if (!isStarted()) {
        LogManager::getInstance().writeLog("%s not started!", getType().c_str());
        return -1;
    }
    if (!m_screen->draws())
        return -1;
    m_screen->putCharacter(worldToView(worldPosition), cellCharacter(character), color);
    return 0;
}

char32_t DisplayManager::cellCharacter(char32_t character) {
    // A char above 127 arrives sign-extended where char is signed: it names
    // the Latin-1 character of its byte, as it always has.
    if (character >= 0xFFFFFF80u)
        character &= 0xFFu;
    // For example, the byte 0xE9 in a signed char arrives as 0xFFFFFFE9 and has become 0xE9 by
    // this point, so it is judged as U+00E9.
    if (fitsOneCell(character))
        return character;
    warnOnce(m_reported_unfit_character, "U+%04X does not fill one cell", character);
    return REPLACEMENT_CHARACTER;
}

void DisplayManager::warnOnce(bool& reported, const char* what, char32_t character) {
    if (reported)
        return;
    // The flag belongs to the caller, so each kind of problem has its own single report.
    reported = true;
    char text[64];
    // The text in what serves as the format, so it may hold at most one conversion, for an
    // unsigned int. Anything beyond 63 characters is cut off.
    std::snprintf(text, sizeof text, what, static_cast<unsigned int>(character));
    LogManager::getInstance().writeLog(
        1, "DisplayManager::drawCharacter(): Warning! %s; drawn as U+FFFD (reported once).", text);
}

int DisplayManager::drawShape(const ShapeGeometry& geometry, unsigned char red, unsigned char green, unsigned char blue,
                              unsigned char opacity) {
    // Covers both a missing screen and one that doesn't draw, so the call below is made only on a
    // screen that can show the shape.
    if (!hasScreen())
        return -1;
    m_screen->drawShape(geometry, {ScreenColor::GIVEN_AS_RGB, red, green, blue}, opacity);
    return 0;
}

void DisplayManager::endLayer() {
    if (m_screen)
        m_screen->endLayer();
}

int DisplayManager::drawText(Vector worldPosition, const std::string& text, Justification justification, Color color) {
    if (!isStarted()) {
        LogManager::getInstance().writeLog("%s not started!", getType().c_str());
        return -1;
    }
    if (!m_screen->draws())
        return -1;

    bool malformed = false;
    // Decoding never gives up on bad bytes; it only sets the flag, so the text is still drawn and
    // the log hears of it once.
    const std::u32string characters = decodeUtf8Lenient(text, &malformed);
    if (malformed && !m_reported_malformed_text) {
        LogManager::getInstance().writeLog(
            1, "DisplayManager::drawText(): Warning! Malformed UTF-8 in '%s'; drawn as U+FFFD (reported once).",
            text.c_str());
        m_reported_malformed_text = true;
    }
    // Lengths count code points, not bytes, as each takes one cell. Centred at x = 10, 5
    // characters start at 8 and end at 12, while 4 start at 8 and end at 11, since length / 2
    // drops the remainder. Right-justified text ends in the cell just before x.
    const int length = static_cast<int>(characters.size());
    float x = worldPosition.getX();
    if (justification == JUSTIFY_CENTER)
        x -= static_cast<float>(length / 2);
    else if (justification == JUSTIFY_RIGHT)
        x -= static_cast<float>(length);

    ScreenColor screenColor;
    screenColor.palette = color;
    colorToRGB(color, screenColor.red, screenColor.green, screenColor.blue);
    for (int i = 0; i < length; i++) {
        // Cells are 1 apart in world units, and the row stays the same: a line break in the text
        // starts no new row.
        const Vector position(x + static_cast<float>(i), worldPosition.getY());
        putCharacter(position, characters[static_cast<std::size_t>(i)], screenColor);
    }
    return 0;
}

int DisplayManager::presentFrame() {
    if (!isStarted()) {
        LogManager::getInstance().writeLog("%s not started!", getType().c_str());
        return -1;
    }
    // The frame drawn in the previous step is the one shown now.
    const bool capturing = !m_capture_file.empty() && LoopState::getInstance().getStepCount() == m_capture_step + 1;
    // A capture asked for step 10 is taken when the step count is 11. The screen gets an empty
    // name in other steps, and the request is dropped only once a drawing screen has had it.
    const int result = m_screen->present(m_capture_step, capturing ? m_capture_file : std::string());
    if (capturing && m_screen->draws())
        m_capture_file.clear();
    // Without a screen a shake still runs its course: its offsets draw on
    // the game's random numbers, so a game goes the same way headless as in
    // a window, and a replay recorded in one verifies in the other.
    advanceShake();
    return result;
}

void DisplayManager::advanceShake() {
    // present() has already run, so offsets picked here move the next frame. With a duration of 1,
    // one call picks offsets and the following call sets them back to 0.
    if (m_shake_duration > 0) {
        // Each axis takes one random number, even at severity 0, and x comes before y. Changing
        // the number or order of these draws would change the game's random sequence and break
        // replays.
        m_shake_offset_x = shakeOffset(m_shake_severity_x);
        m_shake_offset_y = shakeOffset(m_shake_severity_y);
        m_shake_duration--;
    } else {
        m_shake_offset_x = 0;
        m_shake_offset_y = 0;
    }
    m_screen->setShake(m_shake_offset_x, m_shake_offset_y);
}

void DisplayManager::captureFrame(int step, const std::string& file_name) {
    // One request is held at a time: a later call replaces one that is still waiting.
    m_capture_step = step;
    m_capture_file = file_name;
}

int DisplayManager::shakeOffset(int severity) {
    // A negative severity shakes as little as 0; the sums are wide enough
    // for any int severity.
    const long long s = std::max(severity, 0);
    // The remainder picks one of s + 1 values that lie 2 apart: severity 3 gives 4, 2, 0 or -2 for
    // remainders 0 to 3. Severity 0 gives 1. The largest int severity can reach one past int,
    // hence the cap below.
    const long long offset = s - 2 * (randomInt() % (s + 1)) + 1;
    return static_cast<int>(std::min<long long>(offset, std::numeric_limits<int>::max()));
}

void DisplayManager::shake(int severityX, int severityY, int duration, bool add) {
    // Only severities and duration change here; the offsets in use stay until advanceShake next
    // runs. Without add, a duration of 0 ends a shake at that point.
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

// The size may be fractional: 1024 pixels over 80 characters give 12.8.
float cellWidth() {
    const DisplayManager& display = DisplayManager::getInstance();
    return cellSize(display.getHorizontalPixels(), display.getHorizontalChars());
}

float cellHeight() {
    const DisplayManager& display = DisplayManager::getInstance();
    return cellSize(display.getVerticalPixels(), display.getVerticalChars());
}

unsigned int characterSizeFor(float cellWidth, float cellHeight, float fontScale) {
    // Taking the smaller side keeps the text in proportion to the tighter axis: a cell of 10 by 16
    // at scale 1.5 gives size 15.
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
    // Comparing with exactly 0 is enough, because cellSize returns 0.0f itself when there are no
    // characters on an axis.
    const Vector spaces(width == 0.0f ? 0.0f : pixels.getX() / width, height == 0.0f ? 0.0f : pixels.getY() / height);
    LogManager::getInstance().writeLog(30, "pixelsToSpaces(): pixels (%.2f,%.2f) = spaces (%.2f,%.2f)", pixels.getX(),
                                       pixels.getY(), spaces.getX(), spaces.getY());
    return spaces;
}

// Exact counterpart of viewToWorld: with the view origin at (10, 5), world (12, 9) is view (2, 4),
// and adding the origin leads back.
Vector worldToView(Vector worldPosition) { return worldPosition - DisplayManager::getInstance().getViewOrigin(); }

Vector viewToWorld(Vector viewPosition) { return viewPosition + DisplayManager::getInstance().getViewOrigin(); }

void colorToRGB(Color color, unsigned char& red, unsigned char& green, unsigned char& blue) {
    // Each case returns, so only a value outside the enumerators listed reaches the log line
    // below. CUSTOM returns silently, with the caller's bytes untouched.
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

} // namespace ks
