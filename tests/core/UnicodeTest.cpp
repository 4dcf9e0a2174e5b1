// UTF-8 decoding and encoding, and how many terminal columns a character
// takes: what decides whether a character can stand in a cell.
#include "engine/core/Unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    bool valid;
    std::size_t bad_offset;     // when not valid
    std::u32string code_points; // decoded before the bad byte, or all
};

// Offsets count bytes, not characters. C0 AF and E0 80 AF both spell 0x2F, the slash, in more
// bytes than it needs, which strict decoding refuses. ED A0 80 would be the surrogate 0xD800, and
// F4 90 80 80 is 0x110000, one past the highest code point. For a truncated character the offset
// names its first byte: 2 in "ab\xE2\x94", not the end of the text.
const DecodeCase DECODE_CASES[] = {
    {"ascii", "A~", true, 0, U"A~"},
    {"two_three_four_bytes", "\xC3\xA9\xE2\x94\x80\xF0\x9F\x98\x80", true, 0, U"é─😀"},
    {"highest_code_point", "\xF4\x8F\xBF\xBF", true, 0, U"\U0010FFFF"},
    {"stray_continuation", "a\x80", false, 1, U"a"},
    {"overlong_slash", "\xC0\xAF", false, 0, U""},
    {"overlong_three_bytes", "\xE0\x80\xAF", false, 0, U""},
    {"surrogate", "x\xED\xA0\x80", false, 1, U"x"},
    {"beyond_10FFFF", "\xF4\x90\x80\x80", false, 0, U""},
    {"truncated", "ab\xE2\x94", false, 2, U"ab"},
    {"lone_ff", "\xFF", false, 0, U""},
};

TEST(Utf8, DecodesStrictlyAndNamesTheFirstBadByte) {
    for (const DecodeCase& c : DECODE_CASES) {
        SCOPED_TRACE(c.name);
        std::u32string decoded;
        // No row expects 99, so an offset that was never written cannot pass for a right one.
        std::size_t bad = 99;
        EXPECT_EQ(ks::decodeUtf8(c.bytes, decoded, &bad), c.valid);
        EXPECT_EQ(decoded, c.code_points);
        if (!c.valid) {
            EXPECT_EQ(bad, c.bad_offset);
        }
    }
}

TEST(Utf8, LenientDecodingMarksEachBadByteAndCountsAlike) {
    bool errors = false;
    // Each byte of the cut-off E2 94 gets its own mark, which makes five code points: a, mark, é,
    // mark, mark. codePointCount() must reach the same 5 from the raw bytes.
    EXPECT_EQ(ks::decodeUtf8Lenient("a\xFF\xC3\xA9\xE2\x94", &errors), U"a\uFFFDé\uFFFD\uFFFD");
    EXPECT_TRUE(errors);
    EXPECT_EQ(ks::codePointCount("a\xFF\xC3\xA9\xE2\x94"), 5u);
    // The flag is still true from the call above, so finding it false shows that good text clears
    // it.
    ks::decodeUtf8Lenient("┌─┐", &errors);
    EXPECT_FALSE(errors);
}

TEST(Utf8, EncodesEveryLengthAndReplacesNonCharacters) {
    // One character for each encoded length, from one byte for A to four for the emoji.
    const std::u32string text = U"A é ─ 😀";
    std::u32string back;
    ASSERT_TRUE(ks::decodeUtf8(ks::encodeUtf8(text), back));
    EXPECT_EQ(back, text);
    EXPECT_EQ(ks::encodeUtf8(std::u32string{0xD800, 0x110000}), "\uFFFD\uFFFD");
}

TEST(TerminalColumns, TellWideAndCombiningCharactersFromTheRest) {
    const struct {
        char32_t code_point;
        int columns;
    } cases[] = {
        {U'A', 1},      {U'é', 1},      {U'─', 1},      {U'█', 1},          {U'♥', 1},
        {U'\uFFFD', 1}, {U'漢', 2},     {U'\uFF21', 2}, {U'\U0001F600', 2}, {U'\u3042', 2},
        {U'\uAC00', 2}, {U'\u0301', 0}, {U'\u200D', 0}, {U'\uFE0F', 0},     {U'\u20D7', 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned int>(c.code_point));
        EXPECT_EQ(ks::terminalColumns(c.code_point), c.columns);
        // Zero columns is refused just as two is: a combining mark cannot fill a cell by itself.
        EXPECT_EQ(ks::fitsOneCell(c.code_point), c.columns == 1);
    }
    // Neither a surrogate nor a value above 0x10FFFF is a character, so no cell can take one.
    EXPECT_FALSE(ks::fitsOneCell(0xD800));
    EXPECT_FALSE(ks::fitsOneCell(0x110000));
}

} // namespace
