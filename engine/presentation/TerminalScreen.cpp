/*
 * Draws the game's picture as a grid of character cells in a terminal. Characters and shapes are
 * turned into cells of m_next, and present() centres that picture in the terminal, sends it
 * through m_session and blanks m_next for the next one. When the terminal is smaller than the
 * grid, a message is shown instead and the last drawn picture waits in m_kept. Colours and
 * characters are first reduced to what the terminal can show. open() has to succeed before
 * present() has any effect.
 */
#include "engine/presentation/TerminalScreen.h"

#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/presentation/Shape.h"
#include "engine/presentation/TerminalInput.h"

#include <algorithm>
#include <array>
#include <cmath>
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
    // The block elements follow directly after the box-drawing range, so they are tested before
    // the range check below turns them away.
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
    // What is left of the box-drawing range is corners, tees, crossings and the like, where lines
    // meet or turn.
    return U'+';
}

// A shake offset in pixels as whole cells of the given size.
int shakeCells(int offset, float cellSize) {
    // Written as a negation so that a size that is not a number is caught as well as zero and
    // negative ones.
    if (!(cellSize > 0.0f))
        return 0;
    // Rounds to the nearest cell, halves away from zero: with cells 10 pixels wide, 4 gives 0, 6
    // gives 1 and -5 gives -1.
    return static_cast<int>(std::lround(static_cast<float>(offset) / cellSize));
}

// Whether a point lies inside the convex outline.
bool covers(const ShapeOutline& outline, float x, float y) {
    // The cross product's sign tells on which side of an edge the point lies. Inside a convex
    // outline it is the same for all edges, whichever way round the corners run. Zero means the
    // point is on the edge's line and decides nothing, so points on the border count as covered.
    float side = 0.0f;
    for (std::size_t i = 0; i < outline.count; i++) {
        const Vector& a = outline.corners[i];
        const Vector& b = outline.corners[(i + 1) % outline.count];
        const float cross = (b.getX() - a.getX()) * (y - a.getY()) - (b.getY() - a.getY()) * (x - a.getX());
        if (cross != 0.0f) {
            if (side != 0.0f && (cross > 0.0f) != (side > 0.0f))
                return false;
            side = cross;
        }
    }
    return true;
}

// 16777216, the number of colours that three channels of 8 bits give.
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
    // The strict comparison keeps the lower level on a tie: 115 is 20 away from both 95 and 135
    // and gets index 1, for 95.
    int best = 0;
    for (int i = 1; i < static_cast<int>(CUBE_LEVELS.size()); i++)
        if (std::abs(CUBE_LEVELS[i] - value) < std::abs(CUBE_LEVELS[best] - value))
            best = i;
    return best;
}

// Takes the nearer of the best cube colour and the best grey, the cube winning ties. For 100, 100,
// 100 the cube offers 95 on each channel (number 59, distance 75) and the ramp offers 98 (step 9,
// distance 12), so the result is 241.
int nearest256(int red, int green, int blue) {
    const int r = nearestLevel(red), g = nearestLevel(green), b = nearestLevel(blue);
    const int cube = 16 + 36 * r + 6 * g + b;
    const int cubeDistance = squaredDistance(red, green, blue, CUBE_LEVELS[r], CUBE_LEVELS[g], CUBE_LEVELS[b]);
    // The grey ramp: 24 greys from 8 to 238 in steps of 10.
    const int average = (red + green + blue) / 3;
    // Adding 5 before dividing rounds to the nearest step. The clamp keeps averages beyond the
    // ramp's ends on it: 255 would give step 25 and becomes 23.
    const int step = std::clamp((average - 8 + 5) / 10, 0, 23);
    const int grey = 8 + 10 * step;
    const int greyDistance = squaredDistance(red, green, blue, grey, grey, grey);
    return greyDistance < cubeDistance ? 232 + step : cube;
}

int nearestBasic(int red, int green, int blue) {
    int best = 0;
    // Negative means no colour has been compared yet. Later ties keep the lower colour number.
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

// Pictures are stored row by row. m_kept takes its size from m_next, so m_next has to be declared
// before it in the class; the two must stay equal in size because present() swaps them.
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
    // No real size equals -1, so the first present() sees a change of size, works out the origin
    // and repaints everything.
    m_terminal_columns = -1;
    m_terminal_rows = -1;
    return true;
}

int TerminalScreen::open(std::string& failure) {
    LogManager& log = LogManager::getInstance();
    // Both streams are needed, output for drawing and input for keys. On failure the reason goes
    // to the caller in failure as well as to the log; on success failure is left untouched.
    if (!platform::isTerminal(stdout) || !platform::isTerminal(stdin)) {
        failure = "cannot draw in the terminal: standard input and output are not both a terminal";
        log.writeLog("DisplayManager::startUp(): Unable to draw in the terminal: no terminal on standard output and "
                     "input.");
        return -1;
    }
    if (!open(stdout, stdin)) {
        const char* type = std::getenv("TERM");
        failure = std::string("cannot draw in the terminal: unknown terminal type '") + (type ? type : "") + "'";
        log.writeLog("DisplayManager::startUp(): Unable to draw in the terminal of type '%s'.", type ? type : "");
        return -1;
    }
    log.writeLog(1, "DisplayManager::startUp(): drawing in the terminal, with %d colours.", getColorCount());
    return 0;
}

void TerminalScreen::close() { m_session.close(); }

int TerminalScreen::colorOf(ScreenColor color) const {
    if (color.palette == ScreenColor::GIVEN_AS_RGB)
        return terminalColorFor(color.red, color.green, color.blue, getColorCount());
    return terminalColorFor(color.palette);
}

void TerminalScreen::putCharacter(Vector viewPosition, char32_t character, ScreenColor color) {
    put(cellOf(viewPosition.getX()) + m_shake_columns, cellOf(viewPosition.getY()) + m_shake_rows, character,
        colorOf(color));
}

void TerminalScreen::drawShape(const ShapeGeometry& geometry, ScreenColor color, unsigned char) {
    // The cells whose middles the shape covers, or the cell of its middle
    // when it covers none.
    const float width = cellWidth(), height = cellHeight();
    if (!(width > 0.0f && height > 0.0f))
        return;
    const ShapeOutline outline = shapeOutline(geometry);
    const int paint = colorOf(color);
    // The range of cells the outline's bounding box touches. With cells 10 wide, a box from 12 to
    // 32 gives columns 1 to 3, whose middles are 15, 25 and 35; covers() then turns the last one
    // down.
    const int first_column = static_cast<int>(std::floor(outline.left / width));
    const int last_column = static_cast<int>(std::floor((outline.left + outline.width) / width));
    const int first_row = static_cast<int>(std::floor(outline.top / height));
    const int last_row = static_cast<int>(std::floor((outline.top + outline.height) / height));
    bool covered = false;
    for (int row = first_row; row <= last_row; row++) {
        for (int column = first_column; column <= last_column; column++) {
            if (covers(outline, (static_cast<float>(column) + 0.5f) * width,
                       (static_cast<float>(row) + 0.5f) * height)) {
                fill(column + m_shake_columns, row + m_shake_rows, paint);
                covered = true;
            }
        }
    }
    // Without this a shape smaller than a cell could fall between the middles and vanish.
    if (!covered)
        fill(static_cast<int>(std::floor((outline.left + outline.width / 2.0f) / width)) + m_shake_columns,
             static_cast<int>(std::floor((outline.top + outline.height / 2.0f) / height)) + m_shake_rows, paint);
}

// The offset is added as things are drawn, so it affects only what is drawn after this call and
// stays until the next one.
void TerminalScreen::setShake(int x, int y) {
    m_shake_columns = shakeCells(x, cellWidth());
    m_shake_rows = shakeCells(y, cellHeight());
}

int TerminalScreen::present(int, const std::string&) {
    present();
    return 0;
}

std::unique_ptr<InputSource> TerminalScreen::makeInput() {
    const Config& config = Config::getInstance();
    LogManager::getInstance().writeLog(2, "InputManager::startUp(): reading keys from the terminal.");
    return std::make_unique<TerminalInput>(*this, config.getTerminalKeyHold(), config.getTerminalRepeatHold());
}

void TerminalScreen::put(int column, int row, char32_t character, int foreground) {
    // The column needs its own check: in a grid of 80 columns, column 80 of row 0 would otherwise
    // land on the first cell of row 1.
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows)
        return;
    // The cell is replaced whole, background included, so a character drawn over a filled shape
    // shows the screen's background around it.
    m_next[static_cast<std::size_t>(row * m_columns + column)] = {terminalCharacterFor(character, m_session.isUtf8()),
                                                                  foreground, m_background};
    m_drawn = true;
}

void TerminalScreen::fill(int column, int row, int color) {
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows)
        return;
    // A space with both colours the same paints the whole cell.
    m_next[static_cast<std::size_t>(row * m_columns + column)] = {' ', color, color};
    m_drawn = true;
}

void TerminalScreen::present() {
    if (!m_session.isOpen())
        return;
    // Has to come first, as the comparison below uses the terminal size it stores.
    const bool resized = followSize();
    if (m_terminal_columns < m_columns || m_terminal_rows < m_rows) {
        // The last picture drawn waits for the room to show it.
        if (m_drawn)
            std::swap(m_next, m_kept);
        clearPicture(m_next);
        m_drawn = false;
        // The message is written when the room is first lost and when the size changes, not on
        // every step.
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
    // showPicture() writes only the grid's own cells, so remains of the message or of a picture at
    // the old origin have to be cleared separately.
    if (resized || m_too_small) {
        m_session.blank();
        m_session.repaintAll();
        // A picture the game drew in this step takes precedence over the kept one.
        if (m_too_small && !m_drawn) {
            std::swap(m_next, m_kept);
            m_restored = true;
        }
        if (m_too_small)
            LogManager::getInstance().writeLog(1, "TerminalScreen::present(): the terminal has room again.");
        m_too_small = false;
    }
    showPicture(m_next);
    // Every picture starts out blank, so the game has to draw everything it wants to see again
    // each time.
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
    // Centres the grid: 80 columns in a terminal of 100 start at column 10. In a smaller terminal
    // the difference is negative and the origin stays at 0. TerminalInput subtracts the same
    // origin from pointer positions.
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
    // Cut to the terminal's width. The lower bound of 0 matters because a negative width would
    // become a huge unsigned length and cut nothing.
    m_session.text(0, 0, text.substr(0, static_cast<std::size_t>(std::max(m_terminal_columns, 0))), 0);
    m_session.update();
}

// Needs a terminal at least as large as the grid, which present() has checked; the centred origin
// then keeps all cells inside it.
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

// Numbers outside the eight palette colours fall back to 7, white.
int terminalColorFor(int paletteColor) { return paletteColor >= 0 && paletteColor < 8 ? paletteColor : 7; }

int terminalColorFor(unsigned char red, unsigned char green, unsigned char blue, int colorCount) {
    // Packs the channels as red, green, blue from the highest byte down: 255, 128, 0 gives
    // 0xFF8000. A near-black such as 0, 0, 5 would be number 5 and is raised to 8.
    if (colorCount >= DIRECT_COLORS)
        return std::max((red << 16) | (green << 8) | blue, FIRST_DIRECT_COLOR);
    if (colorCount >= 256)
        return nearest256(red, green, blue);
    return nearestBasic(red, green, blue);
}

char32_t terminalCharacterFor(char32_t character, bool utf8) {
    // Control characters, including those from 0x80 to 0x9F, are replaced even in UTF-8, since a
    // terminal may act on them instead of filling a cell.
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
