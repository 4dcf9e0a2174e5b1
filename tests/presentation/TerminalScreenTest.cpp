// The terminal display's colours and its notice for a small terminal.
#include "engine/presentation/TerminalScreen.h"

#include "engine/core/Color.h"

#include <gtest/gtest.h>

namespace {

// The palette is the terminal's own eight colours, which curses numbers in
// the same order; anything else draws white, as in the window.
TEST(TerminalScreenTest, PaletteColoursAreTheTerminalsOwnEight) {
    const int expected[] = {0, 1, 2, 3, 4, 5, 6, 7};
    for (int color = ks::BLACK; color <= ks::WHITE; color++)
        EXPECT_EQ(ks::terminalColorFor(color), expected[color]);
    EXPECT_EQ(ks::terminalColorFor(ks::CUSTOM), 7);
    EXPECT_EQ(ks::terminalColorFor(-3), 7);
}

// Red, green and blue as 24-bit colour where the terminal takes it, else the
// nearest of the 256 or of the eight colours.
TEST(TerminalScreenTest, RgbColoursAreDirectOrTheNearestTheTerminalHas) {
    struct Case {
        unsigned char red, green, blue;
        int colors;
        int expected;
    };
    const Case cases[] = {
        {255, 128, 0, 1 << 24, 0xFF8000},
        // Below 8 a direct colour number would mean one of the eight.
        {0, 0, 0, 1 << 24, 8},
        {255, 0, 0, 256, 196},
        {255, 135, 0, 256, 208},
        {0, 0, 0, 256, 16},
        {255, 255, 255, 256, 231},
        // Greys between the cube's levels take the grey ramp.
        {128, 128, 128, 256, 244},
        {18, 18, 18, 256, 233},
        {200, 30, 20, 8, 1},
        {240, 240, 60, 8, 3},
        {90, 90, 90, 8, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ks::terminalColorFor(c.red, c.green, c.blue, c.colors), c.expected)
            << int(c.red) << "," << int(c.green) << "," << int(c.blue) << " in " << c.colors;
}

TEST(TerminalScreenTest, TooSmallNoticeNamesBothSizes) {
    EXPECT_EQ(ks::terminalTooSmallText(80, 24, 60, 20), "terminal too small: need 80 x 24, have 60 x 20");
}

TEST(TerminalScreenTest, CharactersAreShownAsTheTerminalCan) {
    const struct {
        char32_t character;
        char32_t utf8;
        char32_t ascii;
    } cases[] = {
        {U'A', U'A', U'A'}, {U'~', U'~', U'~'}, {U'\t', U'?', U'?'}, {U'\x7F', U'?', U'?'},
        {U'─', U'─', U'-'}, {U'═', U'═', U'-'}, {U'│', U'│', U'|'},  {U'║', U'║', U'|'},
        {U'┌', U'┌', U'+'}, {U'╬', U'╬', U'+'}, {U'█', U'█', U'#'},  {U'░', U'░', U'#'},
        {U'▟', U'▟', U'#'}, {U'♥', U'♥', U'?'}, {U'é', U'é', U'?'},  {U'\uFFFD', U'\uFFFD', U'?'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned int>(c.character));
        EXPECT_EQ(ks::terminalCharacterFor(c.character, true), c.utf8);
        EXPECT_EQ(ks::terminalCharacterFor(c.character, false), c.ascii);
    }
}

} // namespace
