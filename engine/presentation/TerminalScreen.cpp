#include "engine/presentation/TerminalScreen.h"

#include "engine/core/LogManager.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace ks {

namespace {

// The ASCII character closest in shape to a box-drawing or block character;
// a question mark for any other character beyond ASCII.
char32_t asciiStandIn(char32_t character) {
    static constexpr char32_t ACROSS[] = {U'─', U'━', U'┄', U'┅', U'┈', U'┉', U'╌', U'╍',
                                          U'═', U'╴', U'╶', U'╸', U'╺', U'╼', U'╾'};
    static constexpr char32_t DOWN[] = {U'│', U'┃', U'┆', U'┇', U'┊', U'┋', U'╎', U'╏',
                                        U'║', U'╵', U'╷', U'╹', U'╻', U'╽', U'╿'};
    if (character >= U'▀' && character <= U'▟')
        return U'#';
    if (character < U'─' || character > U'╿')
        return U'?';
    for (char32_t across : ACROSS)
        if (character == across)
            return U'-';
    for (char32_t down : DOWN)
        if (character == down)
            return U'|';
    if (character == U'╱')
        return U'/';
    if (character == U'╲')
        return U'\\';
    return U'+';
}

constexpr int DIRECT_COLORS = 1 << 24;
// Colour numbers below this are the terminal's own eight even in 24-bit
// colour, so a near-black colour is lifted above them.
constexpr int FIRST_DIRECT_COLOR = 8;

// The eight colours as the palette defines them, by terminal colour number.
constexpr std::array<std::array<int, 3>, 8> BASIC_COLORS = {{
    {0, 0, 0},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

// The six levels of each channel in the 256-colour cube.
constexpr std::array<int, 6> CUBE_LEVELS = {0, 95, 135, 175, 215, 255};

int squaredDistance(int r1, int g1, int b1, int r2, int g2, int b2) {
    return (r1 - r2) * (r1 - r2) + (g1 - g2) * (g1 - g2) + (b1 - b2) * (b1 - b2);
}

// The index of the cube level nearest to a channel value.
int nearestLevel(int value) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(CUBE_LEVELS.size()); i++)
        if (std::abs(CUBE_LEVELS[i] - value) < std::abs(CUBE_LEVELS[best] - value))
            best = i;
    return best;
}

int nearest256(int red, int green, int blue) {
    const int r = nearestLevel(red), g = nearestLevel(green), b = nearestLevel(blue);
    const int cube = 16 + 36 * r + 6 * g + b;
    const int cubeDistance = squaredDistance(red, green, blue, CUBE_LEVELS[r], CUBE_LEVELS[g], CUBE_LEVELS[b]);
    // The grey ramp: 24 greys from 8 to 238 in steps of 10.
    const int average = (red + green + blue) / 3;
    const int step = std::clamp((average - 8 + 5) / 10, 0, 23);
    const int grey = 8 + 10 * step;
    const int greyDistance = squaredDistance(red, green, blue, grey, grey, grey);
    return greyDistance < cubeDistance ? 232 + step : cube;
}

int nearestBasic(int red, int green, int blue) {
    int best = 0;
    int bestDistance = -1;
    for (int i = 0; i < static_cast<int>(BASIC_COLORS.size()); i++) {
        const auto& basic = BASIC_COLORS[i];
        const int distance = squaredDistance(red, green, blue, basic[0], basic[1], basic[2]);
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

TerminalScreen::TerminalScreen(int columns, int rows, int background)
    : m_columns(columns), m_rows(rows), m_background(background),
      m_next(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)), m_kept(m_next.size()) {
    clearPicture(m_next);
    clearPicture(m_kept);
}

bool TerminalScreen::open(std::FILE* output, std::FILE* input) {
    if (!m_session.open(nullptr, output, input))
        return false;
    m_too_small = false;
    m_terminal_columns = -1;
    m_terminal_rows = -1;
    return true;
}

void TerminalScreen::close() { m_session.close(); }

void TerminalScreen::put(int column, int row, char32_t character, int foreground) {
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows)
        return;
    m_next[static_cast<std::size_t>(row * m_columns + column)] = {terminalCharacterFor(character, m_session.isUtf8()),
                                                                  foreground, m_background};
    m_drawn = true;
}

void TerminalScreen::fill(int column, int row, int color) {
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows)
        return;
    m_next[static_cast<std::size_t>(row * m_columns + column)] = {' ', color, color};
    m_drawn = true;
}

void TerminalScreen::present() {
    if (!m_session.isOpen())
        return;
    const bool resized = followSize();
    if (m_terminal_columns < m_columns || m_terminal_rows < m_rows) {
        // The last picture drawn waits for the room to show it.
        if (m_drawn)
            std::swap(m_next, m_kept);
        clearPicture(m_next);
        m_drawn = false;
        if (resized || !m_too_small)
            showTooSmall();
        m_too_small = true;
        return;
    }
    if (m_restored && !m_drawn) {
        // The picture brought back stays until the game draws again.
        m_restored = false;
        return;
    }
    m_restored = false;
    if (resized || m_too_small) {
        m_session.blank();
        m_session.repaintAll();
        if (m_too_small && !m_drawn) {
            std::swap(m_next, m_kept);
            m_restored = true;
        }
        if (m_too_small)
            LogManager::getInstance().writeLog(1, "TerminalScreen::present(): the terminal has room again.");
        m_too_small = false;
    }
    showPicture(m_next);
    clearPicture(m_next);
    m_drawn = false;
}

bool TerminalScreen::followSize() {
    const int columns = m_session.getColumns();
    const int rows = m_session.getRows();
    if (columns == m_terminal_columns && rows == m_terminal_rows)
        return false;
    m_terminal_columns = columns;
    m_terminal_rows = rows;
    m_origin_column = std::max(0, (columns - m_columns) / 2);
    m_origin_row = std::max(0, (rows - m_rows) / 2);
    LogManager::getInstance().writeLog(1, "TerminalScreen::present(): terminal of %d x %d cells.", columns, rows);
    return true;
}

void TerminalScreen::showTooSmall() {
    const std::string text = terminalTooSmallText(m_columns, m_rows, m_terminal_columns, m_terminal_rows);
    LogManager::getInstance().writeLog(1, "TerminalScreen::present(): %s", text.c_str());
    m_session.blank();
    m_session.repaintAll();
    m_session.text(0, 0, text.substr(0, static_cast<std::size_t>(std::max(m_terminal_columns, 0))), 0);
    m_session.update();
}

void TerminalScreen::showPicture(const std::vector<Cell>& picture) {
    // Every cell is written into the library's picture; only those that
    // differ from the terminal's reach it.
    for (int row = 0; row < m_rows; row++) {
        for (int column = 0; column < m_columns; column++) {
            const Cell& cell = picture[static_cast<std::size_t>(row * m_columns + column)];
            m_session.put(m_origin_row + row, m_origin_column + column, cell.character,
                          m_session.colorPair(cell.foreground, cell.background));
        }
    }
    m_session.update();
}

void TerminalScreen::clearPicture(std::vector<Cell>& picture) const {
    std::fill(picture.begin(), picture.end(), Cell{' ', m_background, m_background});
}

int terminalColorFor(int paletteColor) { return paletteColor >= 0 && paletteColor < 8 ? paletteColor : 7; }

int terminalColorFor(unsigned char red, unsigned char green, unsigned char blue, int colorCount) {
    if (colorCount >= DIRECT_COLORS)
        return std::max((red << 16) | (green << 8) | blue, FIRST_DIRECT_COLOR);
    if (colorCount >= 256)
        return nearest256(red, green, blue);
    return nearestBasic(red, green, blue);
}

char32_t terminalCharacterFor(char32_t character, bool utf8) {
    if (character < U' ' || (character >= 0x7F && character < 0xA0))
        return U'?';
    if (character < 0x7F || utf8)
        return character;
    return asciiStandIn(character);
}

std::string terminalTooSmallText(int needColumns, int needRows, int haveColumns, int haveRows) {
    return "terminal too small: need " + std::to_string(needColumns) + " x " + std::to_string(needRows) + ", have " +
           std::to_string(haveColumns) + " x " + std::to_string(haveRows);
}

} // namespace ks
