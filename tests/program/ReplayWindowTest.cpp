// A replay the way a player makes and watches one: a game played in the
// real window with keys from xdotool is recorded, verified headless, and
// played back in the window, where the picture of a chosen step is the
// picture the recording showed at that step.
#include "tests/support/FrameCounter.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TextAssertions.h"
#include "tests/support/ToolRun.h"
#include "tests/support/WindowDriver.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace std::chrono_literals;

// Well into the game: the ship has moved and fired.
constexpr int CAPTURED_STEP = 200;

class ReplayWindowTest : public ::testing::Test {
protected:
    kstest::GameProcess start(const std::vector<std::string>& arguments) const {
        return kstest::GameProcess(kstest::binaryDir() / "kestrune-game", kstest::sourceDir() / "data", {}, arguments);
    }
    static unsigned long waitForWindow() {
        std::vector<unsigned long> windows;
        kstest::waitUntil([&] { return !(windows = kstest::findWindows("Kestrune")).empty(); }, 20s);
        return windows.empty() ? 0 : windows[0];
    }
    // Waits for the game's window, gives it the focus and starts a game with
    // P; the window, or 0 when any of that failed.
    unsigned long startPlaying() const {
        const unsigned long window = waitForWindow();
        if (window == 0 || !kstest::xdotool("windowfocus --sync " + std::to_string(window)))
            return 0;
        kstest::xdotool("key p");
        const bool playing =
            kstest::waitUntil([&] { return kstest::contains(env.readLog(), "New player created."); }, 20s);
        return playing ? window : 0;
    }
    // Q ends the game, which notes its facts; then the window is closed. The
    // game's exit status, or none when it did not get that far.
    std::optional<int> quitAndClose(kstest::GameProcess& game, unsigned long window) const {
        kstest::xdotool("key q");
        if (!kstest::waitUntil([&] { return kstest::contains(env.readLog(), "GameStart reached!"); }, 60s))
            return std::nullopt;
        kstest::sendCloseRequest(window);
        return game.waitForExit(30s);
    }
    std::string picture(const char* name) const { return (env.dir() / name).string(); }

    kstest::TestEnvironment env;
    const std::string replay = (env.dir() / "game.replay").string();
};

TEST_F(ReplayWindowTest, AGamePlayedInTheWindowVerifiesAndReplaysToTheSamePicture) {
    {
        kstest::GameProcess game =
            start({"--record", replay, "--capture", std::to_string(CAPTURED_STEP), picture("recorded.png")});
        const unsigned long window = startPlaying();
        ASSERT_NE(window, 0u) << env.readLog();
        kstest::FrameCounter frames(window);
        // Some steps of each: the game's own frames count them.
        kstest::xdotool("keydown z keydown Left");
        ASSERT_TRUE(frames.waitForFrames(15));
        // A bomb shakes the picture, which draws on the game's random numbers.
        kstest::xdotool("key x");
        ASSERT_TRUE(frames.waitForFrames(30));
        kstest::xdotool("keyup Left keydown Right");
        ASSERT_TRUE(frames.waitForFrames(30));
        kstest::xdotool("keyup Right keyup z");
        ASSERT_TRUE(kstest::waitUntil([&] { return std::filesystem::exists(picture("recorded.png")); }, 60s))
            << env.readLog();
        ASSERT_EQ(quitAndClose(game, window), std::optional<int>(0)) << env.readLog();
    }
    const std::string recorded_log = env.readLog();
    ASSERT_TRUE(kstest::contains(recorded_log, "New player created.")) << recorded_log;

    const kstest::ToolRun verified =
        kstest::runTool("kestrune-game", {"--verify", replay}, kstest::sourceDir() / "data");
    EXPECT_EQ(verified.status, 0) << verified.output << verified.errors;
    EXPECT_TRUE(kstest::contains(verified.output, "3 facts as recorded"));

    {
        kstest::GameProcess game =
            start({"--replay", replay, "--capture", std::to_string(CAPTURED_STEP), picture("replayed.png")});
        ASSERT_NE(waitForWindow(), 0u) << env.readLog();
        EXPECT_EQ(game.waitForExit(60s), std::optional<int>(0)) << env.readLog();
    }
    sf::Image recorded, replayed;
    ASSERT_TRUE(recorded.loadFromFile(picture("recorded.png")));
    ASSERT_TRUE(replayed.loadFromFile(picture("replayed.png")));
    kstest::keepScreenshot(recorded, "replay-recorded");
    kstest::keepScreenshot(replayed, "replay-replayed");
    ASSERT_EQ(recorded.getSize(), replayed.getSize());
    const sf::Vector2u size = recorded.getSize();
    int differing = 0, lit = 0;
    for (unsigned int y = 0; y < size.y; ++y)
        for (unsigned int x = 0; x < size.x; ++x) {
            differing += recorded.getPixel(x, y) != replayed.getPixel(x, y);
            lit += recorded.getPixel(x, y) != sf::Color::Black;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(lit, 1000) << "the picture shows the game";
}

TEST_F(ReplayWindowTest, AGameRecordedUnderARemappedFireKeyVerifiesWithTheGamesOwnKeysBack) {
    const std::filesystem::path options = env.dir() / "options.txt";
    kstest::writeFile(options, "music_volume:100,\nsound_volume:100,\nmute:false,\naction_fire:C|PAD_BUTTON0,\n");
    {
        kstest::GameProcess game = start({"--record", replay});
        const unsigned long window = startPlaying();
        ASSERT_NE(window, 0u) << env.readLog();
        kstest::FrameCounter frames(window);
        kstest::xdotool("keydown c");
        ASSERT_TRUE(frames.waitForFrames(40));
        kstest::xdotool("keyup c");
        ASSERT_EQ(quitAndClose(game, window), std::optional<int>(0)) << env.readLog();
    }
    const std::string recording = kstest::readFile(replay);
    const std::string keys_noted = "f 0 action_fire C|PAD_BUTTON0\n";
    ASSERT_TRUE(kstest::contains(recording, "\n" + keys_noted)) << recording;

    // The player's keys are the game's own again.
    std::filesystem::remove(options);
    const kstest::ToolRun verified =
        kstest::runTool("kestrune-game", {"--verify", replay}, kstest::sourceDir() / "data");
    EXPECT_EQ(verified.status, 0) << verified.output << verified.errors;
    EXPECT_TRUE(kstest::contains(verified.output, "4 facts as recorded"));

    // Without the note the same keys play with the game's own: C fires no
    // more, and the game comes out otherwise.
    std::string unnoted = recording;
    unnoted.erase(unnoted.find(keys_noted), keys_noted.size());
    kstest::writeFile(replay, unnoted);
    const kstest::ToolRun without =
        kstest::runTool("kestrune-game", {"--verify", replay}, kstest::sourceDir() / "data");
    EXPECT_EQ(without.status, 1) << without.output << without.errors;
}

} // namespace
