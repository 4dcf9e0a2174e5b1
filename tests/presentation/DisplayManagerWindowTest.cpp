// The display manager in a real window: what it paints, checked pixel by
// pixel in screenshots taken inside the test.
#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/core/Random.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/presentation/WindowScreen.h"
#include "engine/world/WorldManager.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

using ks::DisplayManager;
using ks::Vector;
using kstest::fontFile;

// The smallest rectangle of pixels that pass the test; empty when none does.
struct Bounds {
    // The defaults describe an empty rectangle, since right -1 is less than left 0. With inclusive
    // edges the width is right - left + 1, so a single pixel has left equal to right.
    int left = 0, top = 0, right = -1, bottom = -1; // right and bottom inclusive
    bool empty() const { return right < left; }
};

// An area of width 0, the default, means the whole image. The result is in image coordinates even
// when an area is given, and the area must lie inside the image because getPixel() does not check
// its arguments.
Bounds boundsOf(const sf::Image& image, const std::function<bool(sf::Color)>& test, sf::IntRect area = {}) {
    if (area.width == 0)
        area = sf::IntRect(0, 0, static_cast<int>(image.getSize().x), static_cast<int>(image.getSize().y));
    // The bounds start inside out, so the first match sets all four edges: in a 1024 pixel wide
    // image a lone pixel at x = 130 gives min(1024, 130) and max(-1, 130), both 130.
    Bounds b{area.left + area.width, area.top + area.height, -1, -1};
    for (int y = area.top; y < area.top + area.height; y++)
        for (int x = area.left; x < area.left + area.width; x++)
            if (test(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)))) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
    // Still -1 means that nothing matched. The inside-out start values are then replaced by the
    // plain empty rectangle.
    if (b.right < 0)
        return Bounds{};
    return b;
}

// Leaves alpha out, unlike the == of sf::Color, so that just the visible colour counts.
bool isExactly(sf::Color pixel, sf::Color color) {
    return pixel.r == color.r && pixel.g == color.g && pixel.b == color.b;
}

class DisplayWindowTest : public ::testing::Test {
protected:
    // Settings are appended to the font entry, so each one must end in a comma like those passed
    // below. Configuration comes before startUp(), which reads the font and window settings. The
    // window pointer belongs to the display manager and is of no use after shutDown().
    void start(const std::string& settings = "") {
        kstest::startLog();
        ks::Config::getInstance().loadConfig("font_file:" + fontFile() + "," + settings);
        ASSERT_EQ(display.startUp(), 0) << env.readLog();
        window = display.getWindow();
        ASSERT_NE(window, nullptr);
    }

    // Also runs when a test failed half-way or has already shut the display down, so a repeated
    // shutDown() must do no harm.
    void TearDown() override { display.shutDown(); }

    // Starts a fresh frame, lets draw paint it and returns the picture.
    sf::Image frame(const std::function<void()>& draw) {
        // Presenting first clears what earlier drawing left, so the picture holds just what draw
        // paints. It also moves a running shake on by one frame.
        display.presentFrame();
        draw();
        return kstest::captureWindow(*window);
    }

    // Fills the whole window with one colour, straight through SFML, so that
    // the cell rectangles drawn on top of it show.
    void paintBackdrop(sf::Color color) {
        // The backdrop has to be painted before the characters of a frame; painted later it would
        // cover them and their cells.
        display.flushCharacters();
        // The window's size serves as the picture's size here because the tests that call this
        // never resize the window.
        sf::RectangleShape backdrop(sf::Vector2f(window->getSize()));
        backdrop.setFillColor(color);
        window->draw(backdrop);
    }

    kstest::TestEnvironment env;
    DisplayManager& display = DisplayManager::getInstance();
    sf::RenderWindow* window = nullptr;
};

TEST_F(DisplayWindowTest, OpensTheConfiguredWindow) {
    start("window_horizontal_pixels:640,window_vertical_pixels:480,window_title:Grid Test,");
    EXPECT_EQ(window->getSize(), sf::Vector2u(640, 480));
    const kstest::WindowFacts facts = kstest::windowFacts(window->getSystemHandle());
    EXPECT_EQ(facts.width, 640u);
    EXPECT_EQ(facts.height, 480u);
    EXPECT_EQ(facts.title, "GridTest"); // blanks are removed from settings
    // This expects the tests to run on a screen of 1280 x 1024, although the window is 640 x 480.
    EXPECT_NE(env.readLog().find("DisplayManager::startUp(): window resolution (1280, 1024) pixels."),
              std::string::npos)
        << "the line names the screen, not the window";
}

TEST_F(DisplayWindowTest, CharacterAppearsInItsCellInItsColor) {
    start();
    const sf::Image picture = frame([&] { EXPECT_EQ(display.drawCharacter(Vector(10, 2), 'W', ks::RED), 0); });
    kstest::keepScreenshot(picture, "display-character");

    // The glyph's origin is the cell's pixel position (128, 64); a bold 'W'
    // at character size 25 stands about 18 pixels tall.
    const Bounds glyph = boundsOf(picture, [](sf::Color c) { return c != sf::Color::Black; });
    ASSERT_FALSE(glyph.empty());
    EXPECT_GE(glyph.left, 128);
    EXPECT_LE(glyph.right, 128 + 16);
    EXPECT_GE(glyph.top, 64);
    EXPECT_LE(glyph.bottom, 64 + 32);
    // The edges are inclusive, hence the + 1 for the height in pixels.
    EXPECT_NEAR(glyph.bottom - glyph.top + 1, 18, 2);

    int solid = 0;
    // Smoothed edges blend red into the black background, so red may take any strength while green
    // and blue must stay 0. The pixels of full red are counted to show that the glyph is more than
    // a faint outline.
    for (int y = glyph.top; y <= glyph.bottom; y++)
        for (int x = glyph.left; x <= glyph.right; x++) {
            const sf::Color c = picture.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            EXPECT_EQ(c.g, 0);
            EXPECT_EQ(c.b, 0);
            solid += isExactly(c, sf::Color::Red);
        }
    EXPECT_GT(solid, 30);
}

// Three different components that match no palette colour would reveal a swapped channel. Blended
// edge pixels do not match exactly, so one fully covered pixel is required.
TEST_F(DisplayWindowTest, RgbFormDrawsTheGivenColor) {
    start();
    const sf::Image picture = frame([&] { display.drawCharacter(Vector(10, 2), '#', 10, 200, 30); });
    const sf::Color wanted(10, 200, 30);
    EXPECT_FALSE(boundsOf(picture, [&](sf::Color c) { return isExactly(c, wanted); }).empty());
}

TEST_F(DisplayWindowTest, CellRectangleSitsATenthLeftAndAFifthDownOfTheGlyph) {
    start("window_background_color:blue,");
    // World (15, 3) in a view whose corner is (5, 1) is view (10, 2): pixel
    // (128, 64). The cell is 12.8 x 32 pixels at (128 - 1.28, 64 + 6.4).
    ks::WorldManager::getInstance().setView(ks::Box(Vector(5, 1), 80, 24));
    const sf::Image picture = frame([&] {
        // The cell is filled with the background colour and would be invisible on a cleared
        // window; on white it shows.
        paintBackdrop(sf::Color::White);
        // A space paints no glyph, so the whole blue rectangle stays uncovered and can be
        // measured.
        display.drawCharacter(Vector(15, 3), ' ', ks::WHITE);
    });
    const Bounds cell = boundsOf(picture, [](sf::Color c) { return isExactly(c, sf::Color::Blue); });
    ASSERT_FALSE(cell.empty());
    // The cell runs from 126.72 to 126.72 + 12.8 = 139.52 across and from 70.4 to 70.4 + 32 =
    // 102.4 down. The + 1 turns an inclusive last pixel into an edge, and one pixel of tolerance
    // covers rasterising.
    EXPECT_NEAR(cell.left, 126.72, 1.0);
    EXPECT_NEAR(cell.right + 1, 139.52, 1.0);
    EXPECT_NEAR(cell.top, 70.4, 1.0);
    EXPECT_NEAR(cell.bottom + 1, 102.4, 1.0);
}

TEST_F(DisplayWindowTest, TextIsJustifiedAboutItsPosition) {
    start();
    struct Row {
        std::string text;
        ks::Justification justification;
        int firstCell; // the first character's column
    };
    // Centring moves the start left by half the length in whole cells: 10 - 4 / 2 = 8, and 10 - 3
    // / 2 = 9 since the half is dropped. Right justification gives 10 - 3 = 7. A value outside the
    // enumeration is treated like left.
    const Row rows[] = {
        {"HHHH", ks::JUSTIFY_CENTER, 8},
        {"HHH", ks::JUSTIFY_CENTER, 9},
        {"HHH", ks::JUSTIFY_RIGHT, 7},
        {"HHH", ks::JUSTIFY_LEFT, 10},
        {"HHH", static_cast<ks::Justification>(7), 10},
    };
    const sf::Image picture = frame([&] {
        for (int i = 0; i < 5; i++)
            EXPECT_EQ(display.drawText(Vector(10, 2.0f + 3 * i), rows[i].text, rows[i].justification, ks::YELLOW), 0);
        // An empty text is a success that paints nothing, which the last check confirms on its
        // row.
        EXPECT_EQ(display.drawText(Vector(10, 17), "", ks::JUSTIFY_CENTER, ks::YELLOW), 0);
    });
    kstest::keepScreenshot(picture, "display-justified");

    for (int i = 0; i < 5; i++) {
        // Rows stand three cells, or 96 pixels, apart, so a strip 40 pixels high catches the text
        // of one row and nothing of the next.
        const int rowTop = 32 * (2 + 3 * i);
        const Bounds text = boundsOf(
            picture, [](sf::Color c) { return c.r > 0; }, sf::IntRect(0, rowTop, 1024, 40));
        ASSERT_FALSE(text.empty()) << "row " << i;
        // Each glyph starts a little right of its cell's origin and spills
        // less than a cell beyond it.
        const float start = 12.8f * rows[i].firstCell;
        // One past the last character's cell. For HHHH from column 8 the text spans 102.4 to
        // 153.6, so its left edge must lie in 102.4 to 108.8 and its right edge between 147.2 and
        // 160.
        const float end = 12.8f * (rows[i].firstCell + static_cast<int>(rows[i].text.size()));
        EXPECT_GE(text.left, start) << "row " << i;
        EXPECT_LT(text.left, start + 6.4f) << "row " << i;
        EXPECT_GT(text.right, end - 6.4f) << "row " << i;
        EXPECT_LT(text.right, end + 6.4f) << "row " << i;
    }
    EXPECT_TRUE(boundsOf(
                    picture, [](sf::Color c) { return c.r > 0; }, sf::IntRect(0, 32 * 17, 1024, 40))
                    .empty());
}

TEST_F(DisplayWindowTest, PresentingClearsToTheBackgroundColor) {
    start("window_background_color:cyan,");
    // Drawn before frame() presents, so this text belongs to the frame that is cleared. As nothing
    // is painted afterwards, each pixel must be cyan.
    display.drawText(Vector(10, 2), "gone after presenting", ks::JUSTIFY_LEFT, ks::RED);
    const sf::Image picture = frame([] {});
    const Bounds other = boundsOf(picture, [](sf::Color c) { return !isExactly(c, sf::Color::Cyan); });
    EXPECT_TRUE(other.empty()) << "first differing pixel at " << other.left << "," << other.top;
}

// Shaking: the glyph and its cell move together by the shake offset.
class ShakeWindowTest : public DisplayWindowTest {
protected:
    // The reference is taken before any shake is asked for, so it marks the resting position that
    // nextShift() measures from.
    void SetUp() override {
        start("window_background_color:blue,");
        reference = shot();
        ASSERT_FALSE(reference.glyph.empty());
        ASSERT_FALSE(reference.cell.empty());
    }

    struct Shot {
        Bounds glyph, cell;
    };

    // One frame with a green glyph on its blue cell over a red backdrop.
    Shot shot() {
        // Glyph, cell and backdrop each own one colour channel. Any green marks the glyph,
        // smoothed edges included, because neither blue nor red contains any; the exact test for
        // blue leaves the glyph's blended pixels out of the cell.
        const sf::Image picture = frame([&] {
            paintBackdrop(sf::Color::Red);
            display.drawCharacter(Vector(40, 12), '#', ks::GREEN);
        });
        return {boundsOf(picture, [](sf::Color c) { return c.g > 0; }),
                boundsOf(picture, [](sf::Color c) { return isExactly(c, sf::Color::Blue); })};
    }

    // The glyph's shift in the next frame; checks that the cell moved with it.
    sf::Vector2i nextShift() {
        // Each call presents a frame and so uses up one frame of the shake. Calling it once more
        // or less shifts what the later checks see.
        const Shot s = shot();
        const sf::Vector2i shift(s.glyph.left - reference.glyph.left, s.glyph.top - reference.glyph.top);
        EXPECT_EQ(s.cell.left - reference.cell.left, shift.x);
        EXPECT_EQ(s.cell.top - reference.cell.top, shift.y);
        // Left and right, like top and bottom, must shift equally; otherwise the cell would have
        // been stretched instead of moved.
        EXPECT_EQ(s.cell.right - reference.cell.right, shift.x);
        EXPECT_EQ(s.cell.bottom - reference.cell.bottom, shift.y);
        return shift;
    }

    Shot reference;
};

TEST_F(ShakeWindowTest, SeverityZeroMovesByOnePixelForTheDuration) {
    struct Case {
        const char* name;
        std::function<void()> shake;
        int frames; // shaken frames before the offsets return to 0
    };
    // At severity 0 the offset is 0 - 2 * (r mod 1) + 1 = 1 whatever number is drawn, so these
    // cases need no seed. With true as last argument the durations add up, 1 + 2 = 3 frames; with
    // false the later call replaces the earlier one.
    const Case cases[] = {
        {"duration 2", [&] { display.shake(0, 0, 2, false); }, 2},
        {"negative severity counts as 0", [&] { display.shake(-4, -1, 1, false); }, 1},
        {"added duration", [&] { display.shake(0, 0, 1, false), display.shake(0, 0, 2, true); }, 3},
        {"replaced", [&] { display.shake(0, 0, 5, false), display.shake(0, 0, 1, false); }, 1},
        {"no duration", [&] { display.shake(30, 30, 0, false); }, 0},
    };
    for (const Case& c : cases) {
        c.shake();
        for (int f = 0; f < c.frames; f++)
            EXPECT_EQ(nextShift(), sf::Vector2i(1, 1)) << c.name << ", frame " << f;
        // This check also leaves the display at rest, so the next case starts without frames from
        // this one.
        EXPECT_EQ(nextShift(), sf::Vector2i(0, 0)) << c.name << ", after the shake";
    }
}

TEST_F(ShakeWindowTest, OffsetsComeFromTheRandomGeneratorAndAddedSeverities) {
    // Each shaken frame draws two numbers r, giving severity - 2 (r mod
    // (severity + 1)) + 1 on each axis: an odd number of pixels.
    const unsigned int seed = 2024;
    // The same seed is set again below to replay the numbers. Nothing else may draw from the
    // generator between here and the last shaken frame, or the replay falls out of step.
    ks::seedRandom(seed);
    display.shake(30, 30, 3, false);
    const sf::Vector2i first = nextShift();
    // Adding sums both parts: 2 + 3 = 5 frames and 30 + 5 = 35 severity.
    display.shake(5, 5, 3, true); // 2 frames were left: now 5 at severity 35

    std::vector<sf::Vector2i> shifts{first};
    for (int f = 0; f < 5; f++)
        shifts.push_back(nextShift());
    EXPECT_EQ(nextShift(), sf::Vector2i(0, 0));

    ks::seedRandom(seed);
    // At severity 30 the remainder runs from 0 to 30 and the offset from 31 down to -29; at 35 it
    // runs from 36 down to -34.
    auto offset = [](int severity) { return severity - 2 * (ks::randomInt() % (severity + 1)) + 1; };
    for (size_t f = 0; f < shifts.size(); f++) {
        const int severity = f == 0 ? 30 : 35;
        // x takes the first number and y the second. They are separate statements because C++
        // leaves the order of evaluating function arguments open.
        const int x = offset(severity);
        const int y = offset(severity);
        EXPECT_EQ(shifts[f], sf::Vector2i(x, y)) << "frame " << f;
    }
    EXPECT_NE(shifts[1], shifts[2]) << "a real shake moves";
}

// A window given another size shows the whole picture in its proportions,
// as large as fits and centred, with bars of the background colour.
TEST_F(DisplayWindowTest, AResizedWindowLetterboxesThePicture) {
    start("window_background_color:blue,");
    struct Shape {
        const char* name;
        unsigned int width, height;
        sf::FloatRect picture; // where the 1024 x 768 picture lands, in window pixels
    };
    // In the wide window the height limits: 400 * 4 / 3 = 533.3 pixels of width, starting at
    // 333.3. In the tall one the width limits: 600 * 3 / 4 = 450 pixels of height, starting at
    // 225. The last shape shows that the picture returns to full size.
    const Shape shapes[] = {
        {"wide", 1200, 400, {1200 / 2.0f - 400 * 4 / 3.0f / 2, 0, 400 * 4 / 3.0f, 400}},
        {"same shape, smaller", 640, 480, {0, 0, 640, 480}},
        {"tall", 600, 900, {0, (900 - 450) / 2.0f, 600, 450}},
        {"the configured size again", 1024, 768, {0, 0, 1024, 768}},
    };
    for (const Shape& shape : shapes) {
        const std::string id = std::to_string(window->getSystemHandle());
        ASSERT_TRUE(kstest::xdotool("windowsize " + id + " " + std::to_string(shape.width) + " " +
                                    std::to_string(shape.height)));
        // The window system carries out the new size some time after the request, so events are
        // taken and dropped until the window reports it. Drawing sooner could still use the old
        // size.
        ASSERT_TRUE(kstest::waitUntil([&] {
            for (sf::Event event; window->pollEvent(event);) {
            }
            return window->getSize() == sf::Vector2u(shape.width, shape.height);
        })) << shape.name;

        // The whole picture in white, a red W in cell (40, 12).
        const sf::Image picture = frame([&] {
            display.flushCharacters();
            // Drawing stays in the picture's own 1024 x 768 coordinates whatever the window's
            // size, so the window size would be wrong here.
            sf::RectangleShape whole(sf::Vector2f(1024, 768));
            whole.setFillColor(sf::Color::White);
            window->draw(whole);
            display.drawCharacter(Vector(40, 12), 'W', ks::RED);
        });
        kstest::keepScreenshot(picture, std::string("letterbox-") + std::to_string(shape.width) + "x" +
                                            std::to_string(shape.height));

        // Anything not blue belongs to the picture. The blue cell behind the W lies well inside
        // and does not affect the outer bounds.
        const Bounds white = boundsOf(picture, [](sf::Color c) { return c != sf::Color::Blue; });
        EXPECT_NEAR(white.left, shape.picture.left, 1.0) << shape.name;
        EXPECT_NEAR(white.top, shape.picture.top, 1.0) << shape.name;
        EXPECT_NEAR(white.right + 1, shape.picture.left + shape.picture.width, 1.0) << shape.name;
        EXPECT_NEAR(white.bottom + 1, shape.picture.top + shape.picture.height, 1.0) << shape.name;

        // Width alone gives the scale because the proportions are kept: 533.3 / 1024 is about 0.52
        // in the wide window.
        const float scale = shape.picture.width / 1024.0f;
        // Asking for red excludes the blue cell and bars, and low green excludes the white area,
        // while edge pixels that are mostly red still count.
        const Bounds glyph = boundsOf(picture, [](sf::Color c) { return c.r > 0 && c.g < 128; });
        ASSERT_FALSE(glyph.empty()) << shape.name;
        // Unscaled, the cell spans 40 * 12.8 - 1.28 = 510.72 to 523.52 across. The glyph may start
        // at the row's top, 384, and reach the cell's bottom at 13.2 * 32 = 422.4. One window
        // pixel is allowed for rounding.
        EXPECT_GE(glyph.left, shape.picture.left + (40 * 12.8f - 1.28f) * scale - 1) << shape.name;
        EXPECT_LE(glyph.right, shape.picture.left + (41 * 12.8f - 1.28f) * scale + 1) << shape.name;
        EXPECT_GE(glyph.top, shape.picture.top + 12 * 32 * scale - 1) << shape.name;
        EXPECT_LE(glyph.bottom, shape.picture.top + 13.2f * 32 * scale + 1) << shape.name;
    }
}

TEST_F(DisplayWindowTest, SecondStartUpKeepsTheOneWindow) {
    start();
    EXPECT_EQ(display.startUp(), 0);
    EXPECT_EQ(display.getWindow(), window);
    // No title is configured here, so the window carries the default one. Finding exactly one
    // shows that the second start-up opened no other.
    EXPECT_EQ(kstest::findWindows("Kestrune").size(), 1u);
    EXPECT_NE(env.readLog().find("DisplayManager::startUp(): Already started."), std::string::npos);

    display.shutDown();
    EXPECT_EQ(display.getWindow(), nullptr);
    EXPECT_TRUE(kstest::findWindows("Kestrune").empty());
    EXPECT_EQ(display.drawCharacter(Vector(1, 1), 'A', ks::RED), -1);

    // A later start-up builds everything again.
    ASSERT_EQ(display.startUp(), 0);
    ASSERT_NE(display.getWindow(), nullptr);
    // The first window is gone after shutDown(), and frame() captures through this member, so it
    // must be fetched again first.
    window = display.getWindow();
    const sf::Image picture = frame([&] { display.drawCharacter(Vector(10, 2), 'W', ks::RED); });
    EXPECT_FALSE(boundsOf(picture, [](sf::Color c) { return isExactly(c, sf::Color::Red); }).empty());
}

TEST_F(DisplayWindowTest, MissingFontFailsStartUpAndShutDownClosesTheWindow) {
    // The helper start() is not used because it insists on a successful start-up; the log is
    // started by hand so that the error can be read back.
    ks::LogManager::getInstance().setFlush(true);
    ASSERT_EQ(ks::LogManager::getInstance().startUp(), 0);
    ks::Config::getInstance().loadConfig("font_file:/nonexistent/ks-font.ttf,");
    EXPECT_EQ(display.startUp(), -1);
    EXPECT_FALSE(display.isStarted());
    EXPECT_NE(
        env.readLog().find("DisplayManager::startUp(): Unable to load font from file '/nonexistent/ks-font.ttf'."),
        std::string::npos)
        << env.readLog();
    // A failed start-up may leave a window behind, so shutDown() has to clean up even though
    // isStarted() is false. TearDown() then calls it a second time.
    display.shutDown();
    EXPECT_EQ(display.getWindow(), nullptr);
    EXPECT_TRUE(kstest::findWindows("Kestrune").empty());
}

// What no cell can show is drawn as one visible mark, U+FFFD: a wide
// character, a combining mark, a malformed byte and a character the font has
// no glyph for (the musical G clef), each kind reported once a run however
// often it is drawn.
TEST_F(DisplayWindowTest, WhatACellCannotShowIsDrawnAsTheReplacementMarkReportedOnce) {
    start();
    // Copies columns 0 to 2 of text rows 2 and 3, at 13 pixels a column, around cell (1,2). Taking
    // in the neighbours makes a wide character that spills over differ from the mark.
    const auto cellPixels = [&](const sf::Image& picture) {
        std::vector<sf::Color> pixels;
        for (unsigned y = 64; y < 64 + 64; y++)
            for (unsigned x = 0; x < 3 * 13; x++)
                pixels.push_back(picture.getPixel(x, y));
        return pixels;
    };
    const std::vector<sf::Color> mark =
        cellPixels(frame([&] { display.drawCharacter(Vector(1, 2), U'\uFFFD', ks::WHITE); }));
    // Without this an empty picture could serve as the reference, and drawing nothing at all would
    // pass as the mark.
    ASSERT_GT(std::count(mark.begin(), mark.end(), sf::Color::White), 5) << "the mark shows";
    // Both ways in are covered: single code points through drawCharacter() and UTF-8 through
    // drawText(). The byte 0xFF never occurs in valid UTF-8.
    const struct {
        const char* name;
        std::function<void()> draw;
    } unshowable[] = {
        {"wide", [&] { display.drawCharacter(Vector(1, 2), U'漢', ks::WHITE); }},
        {"combining in text", [&] { display.drawText(Vector(1, 2), "\u0301", ks::JUSTIFY_LEFT, ks::WHITE); }},
        {"malformed byte", [&] { display.drawText(Vector(1, 2), "\xff", ks::JUSTIFY_LEFT, ks::WHITE); }},
        {"missing glyph", [&] { display.drawCharacter(Vector(1, 2), U'\U0001D11E', ks::WHITE); }},
    };
    // The second round must paint the same mark again while adding no further report to the log.
    for (int round = 0; round < 2; round++)
        for (const auto& c : unshowable)
            EXPECT_EQ(cellPixels(frame(c.draw)), mark) << c.name;
    const std::string log = env.readLog();
    for (const char* warning : {"Warning! U+6F22 does not fill one cell; drawn as U+FFFD (reported once).",
                                "Warning! The font has no glyph for U+1D11E; drawn as U+FFFD (reported once).",
                                "Warning! Malformed UTF-8 in"}) {
        // If the warning is missing, first + 1 wraps round to 0 and the second search finds
        // nothing either, so just the first check fails.
        const std::size_t first = log.find(warning);
        EXPECT_NE(first, std::string::npos) << warning << "\n" << log;
        EXPECT_EQ(log.find(warning, first + 1), std::string::npos) << "more than once: " << warning;
    }
}

} // namespace
