#pragma once

#include "engine/presentation/PlatformTerminal.h"
#include "engine/presentation/Screen.h"

#include <cstdio>
#include <string>
#include <vector>

namespace ks {

/// The character grid drawn into the terminal the program runs in instead of
/// a window. Characters are gathered for the next picture, which present
/// sends: the grid centred in the terminal, only the cells that changed
/// written. A terminal smaller than the grid shows one line saying so instead,
/// and the picture comes back whole once the terminal is large enough again.
/// Colours are terminal colour numbers (see terminalColorFor).
///
/// As the display manager's screen, it shows the view's characters in the
/// cells they fall in, the shake moving the picture by whole cells, and a
/// shape as the cells whose middles it covers.
class TerminalScreen : public Screen {
public:
    /// A grid of the given size in cells, blank in the background colour.
    TerminalScreen(int columns, int rows, int background);

    /// Takes over the terminal on the given streams (of type $TERM); false
    /// when it cannot be used.
    bool open(std::FILE* output, std::FILE* input);
    /// Takes over the terminal on standard output and input; the log lines
    /// are the display manager's.
    int open(std::string& failure) override;
    /// Gives the terminal back as it was.
    void close() override;

    void putCharacter(Vector viewPosition, char32_t character, ScreenColor color) override;
    void drawShape(const ShapeGeometry& geometry, ScreenColor color, unsigned char opacity) override;
    void setShake(int x, int y) override;
    int present(int captureStep, const std::string& captureFile) override;
    bool hasRoom() const override { return !m_too_small; }
    std::unique_ptr<InputSource> makeInput() override;

    /// Puts a character into the next picture at a cell of the grid, on the
    /// grid's background; cells outside the grid are left out. A terminal
    /// that shows UTF-8 gets every character as it is (see
    /// terminalCharacterFor otherwise).
    void put(int column, int row, char32_t character, int foreground);
    /// Paints a cell of the next picture in a colour, as shapes cover cells.
    void fill(int column, int row, int color);

    /// Shows the picture gathered since the last call and starts the next.
    void present();

    /// Whether the terminal was too small for the grid at the last present.
    bool isTooSmall() const { return m_too_small; }
    /// The terminal cell of the grid's top-left corner.
    int getOriginColumn() const { return m_origin_column; }
    /// The terminal row of the grid's top row.
    int getOriginRow() const { return m_origin_row; }
    /// Whether the terminal reports key releases (see TerminalSession).
    bool hasKeyReleases() const { return m_session.hasKeyReleases(); }
    /// 8, 256 or 2^24 (24-bit colour); 0 without colour.
    int getColorCount() const { return m_session.getColorCount(); }

private:
    struct Cell {
        char32_t character = U' ';
        int foreground = 0;
        int background = 0;
    };

    void clearPicture(std::vector<Cell>& picture) const;
    // Follows the terminal's size; true when it changed since the last call.
    bool followSize();
    void showTooSmall();
    void showPicture(const std::vector<Cell>& picture);
    // The terminal colour number for a colour.
    int colorOf(ScreenColor color) const;

    platform::TerminalSession m_session;
    int m_columns;
    int m_rows;
    int m_background;
    // The picture being gathered, and the last one gathered while the
    // terminal was too small to show it.
    std::vector<Cell> m_next;
    std::vector<Cell> m_kept;
    bool m_drawn = false;
    bool m_too_small = false;
    // Whether the last present brought back the picture kept while the
    // terminal was too small.
    bool m_restored = false;
    int m_terminal_columns = -1;
    int m_terminal_rows = -1;
    int m_origin_column = 0;
    int m_origin_row = 0;
    // The shake in whole cells.
    int m_shake_columns = 0;
    int m_shake_rows = 0;
};

/// The terminal colour number for a palette colour: the terminal's own eight.
int terminalColorFor(int paletteColor);
/// The terminal colour number for red, green and blue bytes in a terminal of
/// that many colours: the colour itself in 24-bit colour, the nearest of the
/// 240 colours of the 256-colour cube and grey ramp with 256, the nearest of
/// the eight otherwise.
int terminalColorFor(unsigned char red, unsigned char green, unsigned char blue, int colorCount);

/// What a cell shows of a character: control characters as a question
/// mark; in a terminal that shows UTF-8 every other character as it is; in
/// one that shows ASCII only, ASCII as it is, the lines and corners of box
/// drawing as - | and +, blocks and shades as #, and the rest as a question
/// mark.
char32_t terminalCharacterFor(char32_t character, bool utf8);

/// The line a terminal smaller than the grid shows.
std::string terminalTooSmallText(int needColumns, int needRows, int haveColumns, int haveRows);

} // namespace ks
