// The engine's own reading of a font's character map (what the web build
// asks) against FreeType's answers (what the desktop asks), on every code
// point: for the game's font as shipped, answered from its 32-bit map, and
// for the same font with that map hidden, answered from its 16-bit map. A
// file that is no font, or one cut short, covers nothing.
#include "engine/presentation/FontCharacterMap.h"
#include "engine/presentation/FontCoverage.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

std::uint32_t bigEndian(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The font with its 32-bit Unicode maps relabelled as Macintosh ones, which
// neither reader takes for Unicode: both fall back on the 16-bit map.
std::string withoutFullMap(std::string font) {
    const std::uint32_t tables = bigEndian(font, 4, 2);
    std::size_t cmap = 0;
    for (std::uint32_t i = 0; i < tables; ++i)
        if (font.compare(12 + 16 * i, 4, "cmap") == 0)
            cmap = bigEndian(font, 12 + 16 * i + 8, 4);
    const std::uint32_t subtables = bigEndian(font, cmap + 2, 2);
    for (std::uint32_t i = 0; i < subtables; ++i) {
        const std::size_t record = cmap + 4 + 8 * i;
        if (bigEndian(font, cmap + bigEndian(font, record + 4, 4), 2) == 12)
            font.replace(record, 4, std::string("\0\1\0\0", 4));
    }
    return font;
}

TEST(FontCharacterMapTest, AgreesWithFreeTypeOnEveryCodePoint) {
    const kstest::TestEnvironment env;
    const std::string shipped = kstest::readFile(kstest::fontFile());
    const struct {
        const char* name;
        std::string bytes;
    } fonts[] = {{"as shipped", shipped}, {"16-bit map only", withoutFullMap(shipped)}};
    for (const auto& font : fonts) {
        const std::string file = (env.dir() / "font.ttf").string();
        kstest::writeFile(file, font.bytes);
        ks::FontCharacterMap map;
        ks::FontCoverage freeType;
        ASSERT_TRUE(map.open(file)) << font.name;
        ASSERT_TRUE(freeType.open(file)) << font.name;
        int covered = 0;
        int differing = 0;
        for (char32_t code = 0; code <= 0x10FFFF; ++code) {
            const bool has = freeType.has(code);
            covered += has;
            if (map.has(code) != has && ++differing <= 5)
                ADD_FAILURE() << font.name << ": U+" << std::hex << static_cast<std::uint32_t>(code)
                              << (has ? " missed" : " taken for covered");
        }
        EXPECT_EQ(differing, 0) << font.name;
        // DejaVu Sans Mono has a few thousand characters, the astral
        // musical symbols not among them.
        EXPECT_GT(covered, 3000) << font.name;
        EXPECT_TRUE(map.has(U'A') && map.has(U'\uFFFD') && map.has(U'█')) << font.name;
        EXPECT_FALSE(map.has(U'\U0001D11E')) << font.name;
    }
}

TEST(FontCharacterMapTest, AFileThatIsNoWholeFontCoversNothing) {
    const kstest::TestEnvironment env;
    const std::string shipped = kstest::readFile(kstest::fontFile());
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"empty", ""},
        {"text", "not a font at all, only some words\n"},
        {"cut after the table list", shipped.substr(0, 400)},
        {"cut in half", shipped.substr(0, shipped.size() / 2)},
    };
    for (const auto& file : files) {
        const std::string path = (env.dir() / "font.ttf").string();
        kstest::writeFile(path, file.bytes);
        ks::FontCharacterMap map;
        EXPECT_FALSE(map.open(path)) << file.name;
        EXPECT_FALSE(map.has(U'A')) << file.name;
    }
    ks::FontCharacterMap map;
    EXPECT_FALSE(map.open((env.dir() / "absent.ttf").string()));
}

} // namespace
