// Sprite files read through the resource manager: one small fixture file per
// case, with the messages the reader must write and the sprite it must make.
#include "engine/core/LogManager.h"
#include "engine/presentation/ResourceManager.h"

#include "tests/support/LogMessages.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ks::ResourceManager;

// Loads sprite fixtures through the resource manager and compares the result with a table of
// expectations. Each row of CASES is built by loaded() or refused() and runs as a test of its own,
// which checks the return value and the logged messages, then either the sprite's contents or its
// absence. The log and the resource manager have to be started before a load, which the fixture
// does for the table's tests. A last test joins the frames of one sprite to check their order.
struct SpriteFileCase {
    std::string file;                  // under tests/presentation/fixtures/sprites
    std::vector<std::string> messages; // must appear in the log in this order
    bool loads = false;
    // What a loaded sprite holds.
    int frames = 0;
    ks::Color color = ks::WHITE;
    // A whole code point, not a byte; 0 is what a sprite holds when its header names no
    // transparent character.
    char32_t transparency = 0;
    int slowdown = 0;
    std::string first_frame;
    // -1 leaves the warnings uncounted, while 0 would demand a log without any.
    int warnings = -1; // lines with "Warning!", when counted
    // The first frame's colour layer as letters, '.' for the sprite's own
    // colour; empty for a frame without one.
    std::string first_colors;
};

const char* const NOT_LOADED = "RM::loadSprite(): Sprite 'sprite' not loaded.";
const char* const NO_FRAME_DATA = "RM::loadSprite(): Error! No frame data to add.";
// Has to stay above CASES: both are filled at program start in order of definition, and rows of
// the table copy this list.
const std::vector<std::string> THREE_ABSENT_KEYS = {
    "RM::loadSprite(): Warning! No 'color' in header.",
    "RM::loadSprite(): Warning! No 'transparency' in header.",
    "RM::loadSprite(): Warning! No 'slowdown' in header.",
};

// The braces fill SpriteFileCase by position, so adding or moving a field there means changing
// this list too. The closing "loaded" message is not added here but by the test itself.
SpriteFileCase loaded(std::string file, std::vector<std::string> messages, int frames, ks::Color color,
                      char32_t transparency, int slowdown, std::string first_frame, int warnings = -1,
                      std::string first_colors = "") {
    return {std::move(file), std::move(messages),    true,     frames,
            color,           transparency,           slowdown, std::move(first_frame),
            warnings,        std::move(first_colors)};
}

// A colour layer as the letters a sprite file gives it.
std::string colorLetters(const std::vector<ks::Color>& colors) {
    std::string letters;
    // DRAWN_COLOR is tested first because it has no letter of its own; any other colour picks its
    // letter by enum value, so 1 gives 'r'. An empty layer gives an empty string, which matches
    // the default of first_colors.
    for (ks::Color color : colors)
        letters += color == ks::Frame::DRAWN_COLOR ? '.' : "krgybmcw"[static_cast<int>(color)];
    return letters;
}

// Puts NOT_LOADED after the given messages, so the log must show the reason before the final
// verdict. The sprite fields keep their defaults and are not looked at for a refused file.
SpriteFileCase refused(std::string file, std::vector<std::string> messages) {
    messages.push_back(NOT_LOADED);
    SpriteFileCase c;
    c.file = std::move(file);
    c.messages = std::move(messages);
    return c;
}

// Names the case by its file in test output.
void PrintTo(const SpriteFileCase& c, std::ostream* os) { *os << c.file; }

// With all three optional keys absent, as in "minimal", 3 warnings are expected; "color-green"
// expects 2, and "transparency", which sets a slowdown as well, 1. A bare "frames" key counts as 0
// frames, so its rows are reported as extra BODY. The huge count and width must fail at the first
// line that does not fit, with the ordinary messages.
const SpriteFileCase CASES[] = {
    loaded("minimal", THREE_ABSENT_KEYS, 1, ks::WHITE, 0, 0, "ab", 3),
    loaded("crlf", THREE_ABSENT_KEYS, 1, ks::WHITE, 0, 0, "ab", 3),
    refused("no-final-newline",
            {"getLine(): Error! Unexpected end of file.", "readData(): Error! Never encountered '</FOOTER>'."}),
    refused("blank-after-header", {"readData(): Error line 6! Expected '<BODY>', have ''."}),
    refused("short-row", {"\tError! Line 8: Line length is 1 (frame width is 2).", "\tLine 8: 'c'", NO_FRAME_DATA}),
    refused("missing-end", {"\tError! Line 8: Expected 'end'.", "\tLine 8: 'cd'", NO_FRAME_DATA}),
    refused("color-capitalised",
            {"RM::loadSprite(): Error! Unrecognized color 'Red'.", "  Valid colors are: black, red, green, yellow,",
             "                    blue, magenta, cyan and white."}),
    loaded("color-default", {}, 1, ks::WHITE, 0, 0, "ab", 2),
    loaded("color-green", {}, 1, ks::GREEN, 0, 0, "ab", 2),
    loaded("color-bare-key", {"RM::loadSprite(): Warning! No 'color' in header."}, 1, ks::WHITE, 0, 0, "ab", 3),
    loaded("transparency", {"\t    Slowdown: 4", "\tTransparency: #"}, 1, ks::WHITE, '#', 4, "a#", 1),
    loaded("repeated-key", {"matchLineInt(): Warning! 'frames 1' matches multiple lines.", "\t      Frames: 1"}, 1,
           ks::WHITE, 0, 0, "ab", 4),
    loaded("colon-separator", {"\t      Frames: 4"}, 4, ks::WHITE, 0, 0, "a"),
    loaded("unused-lines",
           {"RM::loadSprite(): Warning! Unused HEADER lines:", "\t'author someone'",
            "RM::loadSprite(): Warning! Unused FOOTER lines:", "\t'drawn by hand'"},
           1, ks::WHITE, 0, 0, "ab"),
    refused("too-few-frames", {"\tError! Line 9: No more frame data.", NO_FRAME_DATA}),
    refused("too-many-frames", {"RM::loadSprite(): Error! Extra BODY:", "\tline 9: cd", "\tline 10: end"}),
    refused("rows-run-out", {"\tError! Line 9: No more frame data.", NO_FRAME_DATA}),
    refused("empty-version", {"RM::loadSprite(): Error! Missing 'version' in FOOTER (line 12)."}),
    refused("missing-width", {"RM::loadSprite(): Error! Missing 'width' in header."}),
    refused("bare-frames-key",
            {"\t      Frames: 0", "RM::loadSprite(): Error! Extra BODY:", "\tline 7: ab", "\tline 8: end"}),
    refused("huge-frame-count", {"\t      Frames: 2000000000", "\tError! Line 9: No more frame data.", NO_FRAME_DATA}),
    refused("width-beyond-int", {"\tError! Line 7: Line length is 2 (frame width is 2147483647).", NO_FRAME_DATA}),
    refused("negative-frames", {"RM::loadSprite(): Error! Negative 'frames' in header (-3)."}),
    refused("negative-height", {"RM::loadSprite(): Error! Negative 'height' in header (-1000)."}),
    // UTF-8 characters, each in a cell, with colours of their own.
    loaded("utf8-box", {}, 1, ks::CYAN, 0, 0, "┌──┐│♥é│└█░┘", 2, "rrrr.gy.bbbb"),
    refused("wide-character",
            {"\tError! Line 7: U+6F22 at column 2 takes two columns; a cell holds one character of one column.",
             "\tLine 7: 'a漢'", NO_FRAME_DATA}),
    refused("combining-mark", {"\tError! Line 7: U+0301 at column 2 is a combining or zero-width character; a cell "
                               "holds one character of one column.",
                               NO_FRAME_DATA}),
    refused("malformed-utf8", {"\tError! Line 7: Malformed UTF-8 at byte 2."}),
    refused("color-layer-short-row", {"\tError! Line 9: Line length is 1 (frame width is 2).", NO_FRAME_DATA}),
    refused("color-layer-too-few-rows", {"\tError! Line 11: The colour layer ends after 1 of 2 rows.", NO_FRAME_DATA}),
    refused("color-layer-unknown-letter", {"\tError! Line 9: Unknown colour letter 'x' at column 2 (k r g y b m c w, "
                                           "or . or a blank for the sprite's colour).",
                                           NO_FRAME_DATA}),
};

class SpriteFileTest : public ::testing::TestWithParam<SpriteFileCase> {
protected:
    // The log comes first so that it is already open when the resource manager starts. If the
    // assertion fails, GoogleTest skips the test body.
    void SetUp() override {
        kstest::startLog();
        ASSERT_EQ(ResourceManager::getInstance().startUp(), 0);
    }

    kstest::TestEnvironment env;
};

TEST_P(SpriteFileTest, ReadsOrRefusesWithLineNumberedMessages) {
    const SpriteFileCase& c = GetParam();
    const std::string path = (kstest::sourceDir() / "tests/presentation/fixtures/sprites" / (c.file + ".txt")).string();
    ResourceManager& rm = ResourceManager::getInstance();

    EXPECT_EQ(rm.loadSprite(path, "sprite"), c.loads ? 0 : -1);

    const std::string log_text = env.readLog();
    // A copy, since the parameter is const and a loading case still needs its closing message
    // added.
    std::vector<std::string> expected = c.messages;
    if (c.loads)
        expected.push_back("RM::loadSprite(): Sprite 'sprite' loaded.");
    EXPECT_TRUE(kstest::logHasInOrder(log_text, expected));
    if (c.warnings >= 0) {
        const std::vector<std::string> messages = kstest::logMessages(log_text);
        EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                                [](const std::string& m) { return m.find("Warning!") != std::string::npos; }),
                  c.warnings)
            << log_text;
    }

    ks::Sprite* sprite = rm.getSprite("sprite");
    // A refused file must leave nothing under its label, not even a partly read sprite. The return
    // keeps the null pointer from the checks below.
    if (!c.loads) {
        EXPECT_EQ(sprite, nullptr);
        return;
    }
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getLabel(), "sprite");
    EXPECT_EQ(sprite->getFrameCount(), c.frames);
    EXPECT_EQ(sprite->getColor(), c.color);
    EXPECT_EQ(sprite->getTransparency(), c.transparency);
    EXPECT_EQ(sprite->getSlowdown(), c.slowdown);
    const ks::Frame first = sprite->getFrame(0);
    EXPECT_EQ(first.getString(), c.first_frame);
    // Counts cells, not bytes: "utf8-box" is 4 by 3 and has 12 cells, but its string is longer
    // than 12 bytes because its characters take several bytes each in UTF-8.
    EXPECT_EQ(sprite->getWidth() * sprite->getHeight(), static_cast<int>(first.getCells().size()));
    EXPECT_EQ(colorLetters(first.getColors()), c.first_colors);
}

// GoogleTest allows only letters, digits and underscores in these names and wants each one unique,
// so "short-row" becomes "short_row". Two files that differ only in '-' and '_' would clash.
std::string caseName(const ::testing::TestParamInfo<SpriteFileCase>& info) {
    std::string name = info.param.file;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SpriteFileTest, ::testing::ValuesIn(CASES), caseName);

TEST(SpriteFileFrames, KeepTheirRowsInOrder) {
    kstest::TestEnvironment env;
    ASSERT_EQ(ResourceManager::getInstance().startUp(), 0);
    const std::string path = (kstest::sourceDir() / "tests/presentation/fixtures/sprites/colon-separator.txt").string();
    ASSERT_EQ(ResourceManager::getInstance().loadSprite(path, "letters"), 0);
    const ks::Sprite* sprite = ResourceManager::getInstance().getSprite("letters");
    ASSERT_NE(sprite, nullptr);
    std::string frames;
    // The table checks only the first frame, "a". Joining all four one-character frames shows a
    // lost, repeated or swapped frame as a string other than "abcd".
    for (int i = 0; i < sprite->getFrameCount(); ++i)
        frames += sprite->getFrame(i).getString();
    EXPECT_EQ(frames, "abcd");
}

} // namespace
