// Glyphs inside their cells, in a real window: every printable character is
// drawn alone, and again with blank cells drawn after it around it, and the
// two pictures must not differ in a single pixel, whatever the window size,
// character counts and font scale.
#include "engine/core/Config.h"
#include "engine/core/Unicode.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/world/WorldManager.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

using ks::DisplayManager;
using ks::Vector;

struct Settings {
    const char* name;
    int pixelsX, pixelsY, charsX, charsY;
    const char* fontScale;
};

void PrintTo(const Settings& s, std::ostream* out) { *out << s.name; }

const Settings SETTINGS[] = {
    {"Defaults", 1024, 768, 80, 24, "2.0"},
    // Cells of 8 x 15 pixels, character size 16.
    {"SmallCells", 800, 600, 100, 40, "2.0"},
    // Cells of 20 x 48 pixels, character size 60: taller than the cell too.
    {"LargeFont", 1280, 960, 64, 20, "3.0"},
};

struct Neighbours {
    const char* name;
    std::vector<Vector> cells; // relative to the character
};

const Neighbours NEIGHBOURS[] = {
    {"TheNextCell", {Vector(1, 0)}},
    {"AllEightAround",
     {Vector(-1, -1), Vector(0, -1), Vector(1, -1), Vector(-1, 0), Vector(1, 0), Vector(-1, 1), Vector(0, 1),
      Vector(1, 1)}},
};

constexpr char FIRST = '!';
constexpr char LAST = '~';

class GlyphFitWindowTest : public ::testing::TestWithParam<Settings> {
protected:
    void SetUp() override {
        const Settings& s = GetParam();
        kstest::startLog();
        ks::Config::getInstance().loadConfig(
            "font_file:" + kstest::fontFile() + ",window_horizontal_pixels:" + std::to_string(s.pixelsX) +
            ",window_vertical_pixels:" + std::to_string(s.pixelsY) +
            ",window_horizontal_chars:" + std::to_string(s.charsX) +
            ",window_vertical_chars:" + std::to_string(s.charsY) + ",font_scale:" + s.fontScale + ",");
        ASSERT_EQ(display.startUp(), 0) << env.readLog();
        ASSERT_EQ(ks::WorldManager::getInstance().startUp(), 0);
        ks::WorldManager::getInstance().setView(
            ks::Box(Vector(), static_cast<float>(s.charsX), static_cast<float>(s.charsY)));
    }

    void TearDown() override { display.shutDown(); }

    // Where each character goes: every third cell of every third row, so
    // that the cells around one character touch no other.
    std::vector<Vector> places() const {
        const int perRow = (GetParam().charsX - 1) / 3;
        std::vector<Vector> at;
        for (int i = 0; i <= LAST - FIRST; i++)
            at.emplace_back(static_cast<float>(1 + 3 * (i % perRow)), static_cast<float>(1 + 3 * (i / perRow)));
        return at;
    }

    // One frame with every character, each followed by blanks in the cells.
    sf::Image picture(const std::vector<Vector>& blanks) {
        display.presentFrame();
        const std::vector<Vector> at = places();
        for (int i = 0; i <= LAST - FIRST; i++) {
            display.drawCharacter(at[i], static_cast<char>(FIRST + i), ks::WHITE);
            for (Vector blank : blanks)
                display.drawCharacter(at[i] + blank, ' ', ks::WHITE);
        }
        return kstest::captureWindow(*display.getWindow());
    }

    // The pixels of the three by three cells around a character.
    sf::IntRect areaAround(Vector place) const {
        const Vector corner = ks::spacesToPixels(place - Vector(1, 1));
        const Vector size = ks::spacesToPixels(Vector(3, 3));
        return {static_cast<int>(corner.getX()), static_cast<int>(corner.getY()), static_cast<int>(size.getX()) + 1,
                static_cast<int>(size.getY()) + 1};
    }

    kstest::TestEnvironment env;
    DisplayManager& display = DisplayManager::getInstance();
};

// Pixels of the area whose colour differs by more than tolerance levels.
long differingPixels(const sf::Image& a, const sf::Image& b, sf::IntRect area, int tolerance) {
    long count = 0;
    for (int y = std::max(area.top, 0); y < std::min<int>(area.top + area.height, a.getSize().y); y++)
        for (int x = std::max(area.left, 0); x < std::min<int>(area.left + area.width, a.getSize().x); x++) {
            const sf::Color p = a.getPixel(x, y), q = b.getPixel(x, y);
            count += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > tolerance;
        }
    return count;
}

long litPixels(const sf::Image& image, sf::IntRect area) {
    long count = 0;
    for (int y = area.top; y < area.top + area.height; y++)
        for (int x = area.left; x < area.left + area.width; x++)
            count += image.getPixel(x, y) != sf::Color::Black;
    return count;
}

TEST_P(GlyphFitWindowTest, BlankCellsDrawnAfterAGlyphLeaveItWhole) {
    // Drawn one by one, every glyph has draw calls of its own and the two
    // pictures must agree exactly. The batch draws a glyph among different
    // quads in the two pictures, and the software renderer then may round
    // a pixel inside a glyph one colour level apart (as between the batch and
    // the reference picture); a cut glyph loses whole levels.
    const struct {
        const char* name;
        bool batched;
        int tolerance;
    } ways[] = {{"one by one", false, 0}, {"batched", true, 1}};
    const std::vector<Vector> at = places();
    for (const auto& way : ways) {
        display.setCharacterBatching(way.batched);
        const sf::Image alone = picture({});
        kstest::keepScreenshot(alone, std::string("glyphs-") + GetParam().name);
        for (int i = 0; i <= LAST - FIRST; i++)
            ASSERT_GT(litPixels(alone, areaAround(at[i])), 2) << "'" << static_cast<char>(FIRST + i) << "' shows";

        for (const Neighbours& neighbours : NEIGHBOURS) {
            const sf::Image covered = picture(neighbours.cells);
            std::string cut;
            long pixels = 0;
            for (int i = 0; i <= LAST - FIRST; i++)
                if (const long d = differingPixels(alone, covered, areaAround(at[i]), way.tolerance); d > 0) {
                    cut += static_cast<char>(FIRST + i);
                    pixels += d;
                }
            EXPECT_EQ(cut, "") << way.name << ", " << neighbours.name << ": " << cut.size() << " characters lose "
                               << pixels << " pixels";
        }
    }
}

// Every character a game may draw in a cell: printable ASCII, the box-drawing
// and block characters, and glyphs of the font beyond ASCII, some taller
// than any ASCII glyph.
std::u32string everyCellCharacter() {
    std::u32string characters;
    for (char32_t c = U'!'; c <= U'~'; c++)
        characters += c;
    for (char32_t c = U'\u2500'; c <= U'\u259F'; c++)
        characters += c;
    characters += U"éÉÅÇ♥Ω€";
    return characters;
}

// The cell of the character drawn at a view position, in pixels: it lies a
// tenth of a cell left and a fifth of a cell down of the glyph's origin.
sf::FloatRect cellOf(Vector place) {
    const Vector pixel = ks::spacesToPixels(place);
    return {pixel.getX() - ks::cellWidth() / 10.0f, pixel.getY() + ks::cellHeight() / 5.0f, ks::cellWidth(),
            ks::cellHeight()};
}

// Pixels of the area, but off the cell by more than half a pixel, that are
// not black: the glyph reaching out of its cell.
long pixelsOutside(const sf::Image& image, sf::IntRect area, sf::FloatRect cell) {
    long count = 0;
    for (int y = std::max(area.top, 0); y < std::min<int>(area.top + area.height, image.getSize().y); y++)
        for (int x = std::max(area.left, 0); x < std::min<int>(area.left + area.width, image.getSize().x); x++) {
            const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
            const bool inside = cx > cell.left - 0.5f && cx < cell.left + cell.width + 0.5f && cy > cell.top - 0.5f &&
                                cy < cell.top + cell.height + 0.5f;
            count += !inside && image.getPixel(x, y) != sf::Color::Black;
        }
    return count;
}

sf::IntRect wholePixels(sf::FloatRect cell) {
    return {static_cast<int>(std::ceil(cell.left)), static_cast<int>(std::ceil(cell.top)),
            static_cast<int>(std::floor(cell.left + cell.width) - std::ceil(cell.left)),
            static_cast<int>(std::floor(cell.top + cell.height) - std::ceil(cell.top))};
}

TEST_P(GlyphFitWindowTest, EveryCellCharacterStaysInItsCellAndNeighboursLeaveItWhole) {
    const std::u32string characters = everyCellCharacter();
    const std::vector<Vector> at = places();
    const std::size_t perPicture = at.size() - 1;
    const Vector sides[] = {Vector(-1, 0), Vector(1, 0), Vector(0, -1), Vector(0, 1)};
    // A picture of some of the characters, each alone or with a full block
    // and a letter drawn after it in the four cells beside it.
    auto picture = [&](std::size_t first, bool surrounded) {
        display.presentFrame();
        for (std::size_t i = first; i < std::min(characters.size(), first + perPicture); i++) {
            display.drawCharacter(at[i - first], characters[i], ks::WHITE);
            for (std::size_t s = 0; surrounded && s < 4; s++)
                display.drawCharacter(at[i - first] + sides[s], s % 2 ? U'█' : U'M', ks::GREEN);
        }
        return kstest::captureWindow(*display.getWindow());
    };
    const struct {
        const char* name;
        bool batched;
        int tolerance;
    } ways[] = {{"one by one", false, 0}, {"batched", true, 1}};
    for (const auto& way : ways) {
        display.setCharacterBatching(way.batched);
        std::u32string outside, cut;
        for (std::size_t first = 0; first < characters.size(); first += perPicture) {
            const sf::Image alone = picture(first, false);
            const sf::Image surrounded = picture(first, true);
            if (first == 0)
                kstest::keepScreenshot(surrounded, std::string("cell-characters-") + GetParam().name);
            for (std::size_t i = first; i < std::min(characters.size(), first + perPicture); i++) {
                const Vector place = at[i - first];
                if (pixelsOutside(alone, areaAround(place), cellOf(place)) > 0)
                    outside += characters[i];
                if (differingPixels(alone, surrounded, wholePixels(cellOf(place)), way.tolerance) > 0)
                    cut += characters[i];
            }
        }
        EXPECT_EQ(ks::encodeUtf8(outside), "") << way.name << ": glyphs reaching out of their cells";
        EXPECT_EQ(ks::encodeUtf8(cut), "") << way.name << ": glyphs cut by their neighbours";
    }
}

// Fitting keeps the glyphs large: the widest fills most of its cell.
TEST_P(GlyphFitWindowTest, TheWidestGlyphFillsMostOfItsCell) {
    const sf::Image picture = [&] {
        display.presentFrame();
        display.drawCharacter(Vector(2, 2), 'W', ks::WHITE);
        return kstest::captureWindow(*display.getWindow());
    }();
    int left = static_cast<int>(picture.getSize().x), right = -1;
    for (unsigned int y = 0; y < picture.getSize().y; y++)
        for (unsigned int x = 0; x < picture.getSize().x; x++)
            if (picture.getPixel(x, y).r > 128) {
                left = std::min(left, static_cast<int>(x));
                right = std::max(right, static_cast<int>(x));
            }
    ASSERT_GE(right, left);
    EXPECT_GE(static_cast<float>(right - left + 1), 0.75f * ks::cellWidth());
    EXPECT_LE(static_cast<float>(right - left + 1), ks::cellWidth());
    EXPECT_NE(env.readLog().find("DisplayManager::startUp(): glyphs of up to"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GlyphFitWindowTest, ::testing::ValuesIn(SETTINGS),
                         [](const ::testing::TestParamInfo<Settings>& info) { return std::string(info.param.name); });

} // namespace
