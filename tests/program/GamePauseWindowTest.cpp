// Pausing the real program in its window, as a player would: keys through
// xdotool, the focus taken by another window or changed by an X client, and
// screenshots of what the window shows. The tests wait on what the game did:
// its log lines, its pictures and the frames it presents (steps taken).
#include "tests/support/FrameCounter.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TextAssertions.h"
#include "tests/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace std::chrono_literals;

// The framed " PAUSED " in the middle of the 80 x 24 grid of 12.8 x 32
// pixel cells: columns 35 to 44, rows 11 to 13.
const sf::IntRect PAUSED_BOX(448, 352, 128, 96);
// Where the ship starts, at (40, 18).
const sf::IntRect SHIP_START(480, 540, 70, 100);

sf::Image crop(const sf::Image& image, const sf::IntRect& area) {
    sf::Image part;
    part.create(static_cast<unsigned int>(area.width), static_cast<unsigned int>(area.height));
    part.copy(image, 0, 0, area);
    return part;
}

bool samePicture(const sf::Image& a, const sf::Image& b) {
    return a.getSize() == b.getSize() && a.getSize().x > 0 &&
           std::memcmp(a.getPixelsPtr(), b.getPixelsPtr(), static_cast<size_t>(a.getSize().x) * a.getSize().y * 4) == 0;
}

bool hasColour(const sf::Image& image, const sf::IntRect& area, sf::Color colour) {
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            if (image.getPixel(static_cast<unsigned int>(x), static_cast<unsigned int>(y)) == colour)
                return true;
    return false;
}

class GamePauseWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_env.writeGameSettings();
        m_game = std::make_unique<kstest::GameProcess>(kstest::binaryDir() / "kestrune-game",
                                                       kstest::sourceDir() / "data", kstest::GameProcess::Environment{});
        ASSERT_TRUE(m_game->started());
        std::vector<unsigned long> windows;
        ASSERT_TRUE(kstest::waitUntil([&] { return !(windows = kstest::findWindows("Kestrune")).empty(); }, 20s));
        m_window = windows[0];
        ASSERT_TRUE(kstest::xdotool("windowfocus --sync " + std::to_string(m_window)));
        ASSERT_TRUE(waitForLog("GameManager::run(): starting game loop"));
        m_frames = std::make_unique<kstest::FrameCounter>(m_window);
        ASSERT_TRUE(m_frames->watching());
        // The window's focus changes while it appears reach the game in its
        // first steps; a game started in the same step as them would be
        // paused by a focus loss from before it began. Two frames after
        // them, the game has read them.
        ASSERT_TRUE(m_frames->waitForFrames(2));
        ASSERT_TRUE(kstest::xdotool("key p"));
        ASSERT_TRUE(waitForLog("New player created."));
    }

    void TearDown() override { kstest::xdotool("keyup Left"); }

    // Whether the log comes to hold the line at least count times.
    bool waitForLog(const std::string& line, int count = 1) {
        return kstest::waitUntil([&] { return kstest::occurrences(m_env.readLog(), line + "\n") >= count; }, 20s);
    }

    // What the window shows, kept under the name for a person to look at.
    sf::Image shot(const std::string& name) const {
        const sf::Image image = kstest::captureWindow(m_window);
        kstest::keepScreenshot(image, "pause-" + name);
        return image;
    }

    // Steps enough for whatever an input did to show: a paused game presents
    // its unchanged picture again every 15th step, so three frames are at
    // least 30 steps.
    void waitForSteps() { ASSERT_TRUE(m_frames->waitForFrames(3)) << "the game stopped presenting frames"; }

    // A screenshot once the paused picture is on show, and another some
    // steps later: they must be the same, with "PAUSED" in the middle.
    sf::Image expectStill(
        const std::string& name, const std::function<void()>& meanwhile = [] {}) {
        sf::Image first;
        kstest::waitUntil([&] { return hasColour(first = shot(name), PAUSED_BOX, sf::Color::White); }, 10s);
        // The frame of the step that paused may still be on its way.
        waitForSteps();
        first = shot(name);
        meanwhile();
        waitForSteps();
        const sf::Image later = shot(name + "-steps-later");
        EXPECT_TRUE(samePicture(first, later)) << name << ": the paused picture changed";
        EXPECT_TRUE(hasColour(first, PAUSED_BOX, sf::Color::White)) << name << ": no \"PAUSED\"";
        return later;
    }

    kstest::TestEnvironment m_env;
    std::unique_ptr<kstest::GameProcess> m_game;
    unsigned long m_window = 0;
    std::unique_ptr<kstest::FrameCounter> m_frames;
};

TEST_F(GamePauseWindowTest, EscapeAndPPauseAndResumeAndQStillEndsTheGame) {
    ASSERT_TRUE(waitForLog("New enemy created.")); // enemies on screen, to stand still
    ASSERT_TRUE(kstest::xdotool("key Escape"));
    ASSERT_TRUE(waitForLog("Game paused."));
    // Held Left must not move the ship meanwhile.
    const sf::Image paused = expectStill("escape", [] { ASSERT_TRUE(kstest::xdotool("keydown Left")); });
    ASSERT_TRUE(kstest::xdotool("keyup Left"));

    ASSERT_TRUE(kstest::xdotool("key p"));
    ASSERT_TRUE(waitForLog("Game resumed."));
    sf::Image going;
    EXPECT_TRUE(kstest::waitUntil([&] { return !samePicture(going = shot("resumed"), paused); }, 10s))
        << "the game did not go on";
    EXPECT_FALSE(samePicture(crop(going, PAUSED_BOX), crop(paused, PAUSED_BOX))) << "\"PAUSED\" still shows";
    // A hit since then would put it back there, blinking: look a few times.
    EXPECT_TRUE(kstest::waitUntil([&] { return hasColour(shot("ship"), SHIP_START, sf::Color::Green); }, 10s))
        << "the ship is not where it stopped";

    ASSERT_TRUE(kstest::xdotool("key p"));
    ASSERT_TRUE(waitForLog("Game paused.", 2));
    expectStill("p");

    // Q ends the paused game: the game-over screen, then the title screen.
    ASSERT_TRUE(kstest::xdotool("key q"));
    ASSERT_TRUE(waitForLog("GameStart reached!"));
    sf::Image title;
    EXPECT_TRUE(kstest::waitUntil(
        [&] { return hasColour(title = shot("title-after-q"), sf::IntRect(100, 180, 800, 400), sf::Color::Cyan); }, 10s))
        << "no title screen";
    EXPECT_FALSE(hasColour(title, PAUSED_BOX, sf::Color::White));

    ASSERT_TRUE(kstest::xdotool("key q"));
    EXPECT_EQ(m_game->waitForExit(20s), std::optional<int>(0)) << m_env.readLog();
}

TEST_F(GamePauseWindowTest, LosingTheFocusPausesAndItsReturnDoesNotResume) {
    ASSERT_TRUE(waitForLog("New enemy created."));
    sf::Image taken;
    {
        kstest::FocusThief thief;
        ASSERT_TRUE(thief.hasFocus());
        ASSERT_TRUE(waitForLog("Game paused."));
        taken = expectStill("focus-taken");
    }
    ASSERT_TRUE(kstest::xdotool("windowfocus --sync " + std::to_string(m_window)));
    waitForSteps();
    const sf::Image held = shot("focus-back");
    EXPECT_TRUE(samePicture(held, taken)) << "the focus's return resumed the game";
    EXPECT_EQ(kstest::occurrences(m_env.readLog(), "Game resumed."), 0);

    ASSERT_TRUE(kstest::xdotool("key Escape"));
    ASSERT_TRUE(waitForLog("Game resumed."));
    EXPECT_TRUE(kstest::waitUntil([&] { return !samePicture(shot("resumed-after-focus"), held); }, 10s))
        << "the game did not go on";

    // A FocusOut sent by an X client, then a FocusIn.
    kstest::sendFocusChange(m_window, false);
    ASSERT_TRUE(waitForLog("Game paused.", 2));
    const sf::Image still = expectStill("focus-out-sent");
    kstest::sendFocusChange(m_window, true);
    waitForSteps();
    EXPECT_TRUE(samePicture(shot("focus-in-sent"), still)) << "the FocusIn resumed the game";
    EXPECT_EQ(kstest::occurrences(m_env.readLog(), "Game resumed."), 1);

    kstest::sendCloseRequest(m_window);
    EXPECT_EQ(m_game->waitForExit(20s), std::optional<int>(0)) << m_env.readLog();
}

} // namespace
