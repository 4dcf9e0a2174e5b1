// The display manager without a window: before start-up, in headless mode,
// with no X display, and its conversions and colour tables.
#include "engine/presentation/DisplayManager.h"
#include "engine/presentation/WindowScreen.h"
#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/world/WorldManager.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

using ks::DisplayManager;
using ks::Vector;

// Exercises the display manager and its free conversion, sizing and colour functions without any
// window, judging them by return values and by what reaches the log. Fixture tests begin with the
// log running; those that need a started display call startHeadless(), which loads the setting and
// then starts the manager. The manager, the configuration and the log are reached through
// getInstance(), so a test's settings act on shared objects and not on fixture members. The
// character size and letterbox tests are plain arithmetic on their arguments and need no fixture.
class DisplayManagerTest : public ::testing::Test {
protected:
    // The log has to run before the test body, because many tests judge by what env.readLog()
    // returns.
    void SetUp() override { kstest::startLog(); }

    // The setting must be loaded before startUp(), which chooses the headless path from it. A
    // failing ASSERT returns from this helper but does not end the test that called it.
    void startHeadless() {
        ks::Config::getInstance().loadConfig("headless:true,");
        ASSERT_EQ(DisplayManager::getInstance().startUp(), 0);
    }

    // GoogleTest builds a new fixture object for each test, so this member is set up anew each
    // time.
    kstest::TestEnvironment env;
};

// Compares with a tolerance of a few units in the last place, since 12.8 has no exact binary form
// and products with it may be rounded.
void expectVector(Vector actual, float x, float y) {
    EXPECT_FLOAT_EQ(actual.getX(), x);
    EXPECT_FLOAT_EQ(actual.getY(), y);
}

TEST_F(DisplayManagerTest, BeforeStartUpSizesAreZeroAndDrawingIsRefused) {
    DisplayManager& display = DisplayManager::getInstance();
    EXPECT_EQ(display.getHorizontalPixels(), 0);
    EXPECT_EQ(display.getVerticalPixels(), 0);
    EXPECT_EQ(display.getHorizontalChars(), 0);
    EXPECT_EQ(display.getVerticalChars(), 0);
    EXPECT_EQ(ks::cellWidth(), 0.0f);
    EXPECT_EQ(ks::cellHeight(), 0.0f);
    // With a cell size of 0 a plain division would give infinity; the conversion must answer (0,0)
    // instead.
    expectVector(ks::pixelsToSpaces(Vector(128, 64)), 0, 0);
    expectVector(ks::spacesToPixels(Vector(10, 2)), 0, 0);

    EXPECT_EQ(display.drawCharacter(Vector(1, 1), 'A', ks::RED), -1);
    EXPECT_EQ(display.drawText(Vector(1, 1), "AB", ks::JUSTIFY_LEFT, ks::RED), -1);
    EXPECT_EQ(display.presentFrame(), -1);
    EXPECT_EQ(display.getWindow(), nullptr);

    const std::string log = env.readLog();
    // Three refused calls must leave three lines: the two-character text counts once, not once per
    // character, and the getters add none.
    size_t refusals = 0;
    // Searching on from at + 1 steps past the match just counted; otherwise the loop would find
    // the same one for ever.
    for (size_t at = log.find("DisplayManager not started!"); at != std::string::npos;
         at = log.find("DisplayManager not started!", at + 1))
        refusals++;
    EXPECT_EQ(refusals, 3u) << log;
}

// The default 1024 x 768 pixels over 80 x 24 characters give cells of 12.8 x 32, so space (10,2)
// is pixel (128,64).
TEST_F(DisplayManagerTest, ConversionsUseTheConfiguredCellSize) {
    startHeadless();
    EXPECT_FLOAT_EQ(ks::cellWidth(), 12.8f);
    EXPECT_FLOAT_EQ(ks::cellHeight(), 32.0f);
    expectVector(ks::spacesToPixels(Vector(10, 2)), 128, 64);
    expectVector(ks::pixelsToSpaces(Vector(128, 64)), 10, 2);
    // Negative and fractional positions must survive the round trip, so neither direction may
    // round to whole cells or pixels.
    expectVector(ks::pixelsToSpaces(ks::spacesToPixels(Vector(-3.5f, 7.25f))), -3.5f, 7.25f);
}

// The first conversion runs at the starting log level and must leave no trace. This has to be
// checked before the level is raised, as the later calls do write the name.
TEST_F(DisplayManagerTest, ConversionsWriteTheirTraceAtLevel30) {
    startHeadless();
    ks::spacesToPixels(Vector(1, 1));
    EXPECT_EQ(env.readLog().find("spacesToPixels"), std::string::npos);

    ks::LogManager::getInstance().setLogLevel(30);
    ks::spacesToPixels(Vector(10, 2));
    ks::pixelsToSpaces(Vector(128, 64));
    const std::string log = env.readLog();
    EXPECT_NE(log.find("spacesToPixels(int): spaces (10.00,2.00) = pixels (128.00,64.00)"), std::string::npos) << log;
    EXPECT_NE(log.find("pixelsToSpaces(): pixels (128.00,64.00) = spaces (10.00,2.00)"), std::string::npos) << log;
}

// The display is not started here: these conversions need just the view's corner. World (12,4)
// less corner (5,3) is view (7,1), and adding the corner leads back.
TEST_F(DisplayManagerTest, WorldAndViewDifferByTheViewCorner) {
    ks::WorldManager::getInstance().setView(ks::Box(Vector(5, 3), 80, 24));
    expectVector(ks::worldToView(Vector(12, 4)), 7, 1);
    expectVector(ks::viewToWorld(Vector(7, 1)), 12, 4);
}

TEST(CharacterSize, IsTheSmallerCellSideTimesTheScaleAndAtLeastOne) {
    const float infinity = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float cellWidth, cellHeight, fontScale;
        unsigned int expected;
    };
    // Expected is min(width, height) * scale, truncated and held between 1 and 65535. NaN needs
    // care on its own: std::min(10, nan) yields 10, which would give 20 where 1 is wanted. In the
    // last row the product overflows a float to infinity and must still end at 65535.
    const Case cases[] = {
        {12.8f, 32.0f, 2.0f, 25},                               // the default window: 25.6 truncated
        {32.0f, 12.8f, 2.0f, 25},                               // the smaller side counts, whichever it is
        {10.0f, 10.0f, 1.0f, 10},     {10.0f, 10.0f, 0.01f, 1}, // never below 1
        {0.0f, 0.0f, 2.0f, 1},        {10.0f, 10.0f, -2.0f, 1},        {10.0f, 10.0f, nan, 1},
        {10.0f, nan, 2.0f, 1},        {10.0f, 10.0f, infinity, 65535}, // held at a size that still converts
        {1e30f, 1e30f, 1e30f, 65535},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ks::characterSizeFor(c.cellWidth, c.cellHeight, c.fontScale), c.expected)
            << c.cellWidth << " x " << c.cellHeight << " scale " << c.fontScale;
}

TEST(Letterbox, ThePictureFillsOneSideOfTheWindowAndIsCentredOnTheOther) {
    struct Case {
        const char* name;
        unsigned int width, height;
        // Left, top, width and height as fractions of the window, the form in which SFML takes a
        // viewport.
        sf::FloatRect viewport;
    };
    // For 1200 x 400 the height limits: the picture is 1024 * 400 / 768 = 533.333 pixels wide, and
    // half the rest goes to each side. For 600 x 900 the width limits: 450 pixels high is 0.5 of
    // the window, with 0.25 above. A side of 0 must give the full viewport, not a division by
    // zero.
    const Case cases[] = {
        {"the picture's own size", 1024, 768, {0, 0, 1, 1}},
        {"same shape, smaller", 640, 480, {0, 0, 1, 1}},
        {"wider: bars left and right", 1200, 400, {(1 - 533.333f / 1200) / 2, 0, 533.333f / 1200, 1}},
        {"taller: bars above and below", 600, 900, {0, 0.25f, 1, 0.5f}},
        {"a window of no width", 0, 768, {0, 0, 1, 1}},
        {"a window of no height", 1024, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        const sf::FloatRect v = ks::letterboxViewport(1024, 768, c.width, c.height);
        EXPECT_NEAR(v.left, c.viewport.left, 1e-5) << c.name;
        EXPECT_NEAR(v.top, c.viewport.top, 1e-5) << c.name;
        EXPECT_NEAR(v.width, c.viewport.width, 1e-5) << c.name;
        EXPECT_NEAR(v.height, c.viewport.height, 1e-5) << c.name;
    }
    // The side that limits gets exactly the whole window.
    EXPECT_EQ(ks::letterboxViewport(1024, 768, 1000, 750).width, 1.0f);
    // Compared exactly, because a width one rounding step below 1 would pass the 1e-5 tolerance
    // used above.
    EXPECT_EQ(ks::letterboxViewport(1024, 768, 333, 1000).width, 1.0f);
}

TEST_F(DisplayManagerTest, ColorTablesMatchThePalette) {
    struct Row {
        ks::Color color;
        unsigned char red, green, blue;
        sf::Color sfml;
    };
    const Row rows[] = {
        {ks::BLACK, 0, 0, 0, sf::Color::Black},   {ks::RED, 255, 0, 0, sf::Color::Red},
        {ks::GREEN, 0, 255, 0, sf::Color::Green}, {ks::YELLOW, 255, 255, 0, sf::Color::Yellow},
        {ks::BLUE, 0, 0, 255, sf::Color::Blue},   {ks::MAGENTA, 255, 0, 255, sf::Color::Magenta},
        {ks::CYAN, 0, 255, 255, sf::Color::Cyan}, {ks::WHITE, 255, 255, 255, sf::Color::White},
    };
    for (const Row& row : rows) {
        // 17 occurs in no row, so a component that colorToRGB() fails to write shows up.
        unsigned char red = 17, green = 17, blue = 17;
        ks::colorToRGB(row.color, red, green, blue);
        EXPECT_EQ(red, row.red) << row.color;
        EXPECT_EQ(green, row.green) << row.color;
        EXPECT_EQ(blue, row.blue) << row.color;
        EXPECT_EQ(ks::colorToSFML(row.color), row.sfml) << row.color;
        EXPECT_EQ(row.sfml.a, 255);
        // Checks the table against itself: the three components and the SFML constant of a row
        // must name the same opaque colour.
        EXPECT_EQ(sf::Color(row.red, row.green, row.blue), row.sfml);
    }
    // Supported colours are converted without a word in the log.
    EXPECT_EQ(env.readLog().find("colorTo"), std::string::npos);
}

TEST_F(DisplayManagerTest, CustomAndUnsupportedColorsLeaveOutputsAloneAndBecomeWhite) {
    // CUSTOM has the value 8, so 9 lies just past the enumeration's last tested value and -1 below
    // its first.
    const ks::Color unsupported[] = {ks::CUSTOM, static_cast<ks::Color>(9), static_cast<ks::Color>(-1)};
    for (ks::Color color : unsupported) {
        // Three different start values reveal outputs that were overwritten as well as outputs
        // that were swapped.
        unsigned char red = 1, green = 2, blue = 3;
        ks::colorToRGB(color, red, green, blue);
        EXPECT_EQ(red, 1);
        EXPECT_EQ(green, 2);
        EXPECT_EQ(blue, 3);
        EXPECT_EQ(ks::colorToSFML(color), sf::Color::White);
    }
    // The two functions differ on CUSTOM: colorToRGB() passes over it silently, while
    // colorToSFML() reports it. Both report 9 and -1 with the number.
    const std::string log = env.readLog();
    EXPECT_EQ(log.find("colorToRGB(): Color 8"), std::string::npos) << "CUSTOM is not reported";
    EXPECT_NE(log.find("colorToSFML(): Color is CUSTOM."), std::string::npos) << log;
    EXPECT_NE(log.find("colorToRGB(): Color 9 not supported."), std::string::npos) << log;
    EXPECT_NE(log.find("colorToRGB(): Color -1 not supported."), std::string::npos) << log;
    EXPECT_NE(log.find("colorToSFML(): Color 9 not supported."), std::string::npos) << log;
    EXPECT_NE(log.find("colorToSFML(): Color -1 not supported."), std::string::npos) << log;
}

// The same calls that are logged in the test above must be silent at level 4.
TEST_F(DisplayManagerTest, ColorProblemsAreDetailsOfLevel5) {
    ks::LogManager::getInstance().setLogLevel(4);
    unsigned char red = 0, green = 0, blue = 0;
    ks::colorToRGB(static_cast<ks::Color>(9), red, green, blue);
    ks::colorToSFML(ks::CUSTOM);
    EXPECT_EQ(env.readLog().find("colorTo"), std::string::npos);
}

TEST_F(DisplayManagerTest, HeadlessStartsWithoutWindowAndRefusesDrawing) {
    startHeadless();
    DisplayManager& display = DisplayManager::getInstance();
    EXPECT_TRUE(display.isStarted());
    EXPECT_EQ(display.getWindow(), nullptr);
    EXPECT_EQ(display.getHorizontalChars(), 80);
    EXPECT_EQ(display.getVerticalChars(), 24);
    // Refusing a frame must not change the state, so repeated calls keep answering -1.
    for (int turn = 0; turn < 3; turn++)
        EXPECT_EQ(display.presentFrame(), -1);
    EXPECT_EQ(display.drawCharacter(Vector(1, 1), 'A', ks::RED), -1);
    EXPECT_EQ(display.drawCharacter(Vector(1, 1), 'A', 1, 2, 3), -1);
    EXPECT_EQ(display.drawText(Vector(1, 1), "AB", ks::JUSTIFY_CENTER, ks::RED), -1);

    // A second startUp() counts as success and merely logs that the manager already runs.
    EXPECT_EQ(display.startUp(), 0);
    display.shutDown();
    EXPECT_FALSE(display.isStarted());

    const std::string log = env.readLog();
    EXPECT_NE(log.find("DisplayManager::startUp(): not doing graphics since in headless mode."), std::string::npos);
    EXPECT_NE(log.find("DisplayManager::startUp(): Already started."), std::string::npos);
    EXPECT_NE(log.find("DisplayManager::shutDown(): successfully stopped."), std::string::npos);
    // In headless mode the manager is started, so drawing fails with -1 but without the message
    // that the calls before start-up produce.
    EXPECT_EQ(log.find("not started!"), std::string::npos) << log;
}

// SFML aborts the process when it cannot open the display; start-up must
// find that out first and fail cleanly, whether DISPLAY is unset or names a
// server that is not there.
class NoDisplayTest : public DisplayManagerTest, public ::testing::WithParamInterface<std::optional<std::string>> {};

// The parameter's presence decides between setting and unsetting DISPLAY. No headless setting is
// loaded, so startUp() really tries for a window.
TEST_P(NoDisplayTest, StartUpFailsWithoutAbortingTheProcess) {
    if (GetParam())
        setenv("DISPLAY", GetParam()->c_str(), 1);
    else
        unsetenv("DISPLAY");

    DisplayManager& display = DisplayManager::getInstance();
    EXPECT_EQ(display.startUp(), -1);
    EXPECT_FALSE(display.isStarted());
    EXPECT_EQ(display.getWindow(), nullptr);
    EXPECT_EQ(display.presentFrame(), -1);
    EXPECT_NE(env.readLog().find("DisplayManager::startUp(): Unable to allocate window!"), std::string::npos)
        << env.readLog();
    // Shutting down must also be possible after a start-up that failed.
    display.shutDown();
}

// nullopt stands for no DISPLAY at all; the string names display number 4711, where no server is
// expected.
INSTANTIATE_TEST_SUITE_P(UnsetOrAbsent, NoDisplayTest,
                         ::testing::Values(std::nullopt, std::optional<std::string>(":4711")));

} // namespace
