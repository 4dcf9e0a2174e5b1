// The real program as the play script starts it: from the data folder, with
// its configuration file, in a real window.
#include "tests/support/FrameCounter.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TextAssertions.h"
#include "tests/support/ToolRun.h"
#include "tests/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

namespace {

TEST(GameProgramWindow, OpensItsWindowAndExitsWithZeroWhenTheWindowIsClosed) {
    kstest::TestEnvironment env;
    kstest::GameProcess game(kstest::binaryDir() / "kestrune-game", kstest::sourceDir() / "data",
                             {{"KESTRUNE_CONFIG", std::nullopt}});
    ASSERT_TRUE(game.started());

    std::vector<unsigned long> windows;
    // The condition fills windows on each try, so once the wait succeeds the vector holds the
    // handles of the lookup that ended it.
    ASSERT_TRUE(kstest::waitUntil([&] { return !(windows = kstest::findWindows("Kestrune")).empty(); },
                                  std::chrono::seconds(20)))
        << env.readLog();
    // Exactly one window must match the title, because everything below works on windows[0] and
    // would not notice a second one.
    ASSERT_EQ(windows.size(), 1u);
    const kstest::WindowFacts facts = kstest::windowFacts(windows[0]);
    EXPECT_EQ(facts.width, 1024u);
    EXPECT_EQ(facts.height, 768u);
    EXPECT_EQ(facts.title, "Kestrune");

    // Nothing else ends it: it still runs after some steps.
    kstest::FrameCounter frames(windows[0]);
    EXPECT_TRUE(frames.waitForFrames(3)) << env.readLog();
    // A game that had already ended by itself could also report status 0, so it must be seen
    // running just before the close request. Otherwise the exit below would prove nothing about
    // closing the window.
    ASSERT_TRUE(game.running()) << env.readLog();

    kstest::sendCloseRequest(windows[0]);
    EXPECT_EQ(game.waitForExit(std::chrono::seconds(20)), std::optional<int>(0)) << env.readLog();

    // Read once after the exit, so that the positions compared below all refer to the same text.
    const std::string log = env.readLog();
    const size_t close = log.find("InputManager::getInput(): Window close event. Setting game over.");
    ASSERT_NE(close, std::string::npos) << log;
    EXPECT_LT(close, log.find("GameManager::run(): end of game loop"));
    EXPECT_NE(log.find("** Game engine stopped **"), std::string::npos);
    EXPECT_TRUE(kstest::findWindows("Kestrune").empty());
}

// SIGTERM ends a windowed game as its close button does: exit status 0,
// the log closed, the recording of the session finished and verifiable.
TEST(GameProgramWindow, SigtermClosesTheGameAsTheCloseButtonDoes) {
    kstest::TestEnvironment env;
    const std::string recording = (env.dir() / "session.replay").string();
    kstest::GameProcess game(kstest::binaryDir() / "kestrune-game", kstest::sourceDir() / "data",
                             {{"KESTRUNE_CONFIG", std::nullopt}}, {"--record", recording});
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(kstest::waitUntil([&] { return !kstest::findWindows("Kestrune").empty(); }, std::chrono::seconds(20)))
        << env.readLog();
    // A window on the screen does not yet show that the loop is running. The signal waits for the
    // log line, so that it reaches a game in its loop and not one still starting.
    ASSERT_TRUE(
        kstest::waitUntil([&] { return kstest::contains(env.readLog(), "GameManager::run(): starting game loop"); },
                          std::chrono::seconds(20)));

    game.signal(SIGTERM);
    // An empty optional differs from one holding 0, so a missing exit status fails here just as a
    // wrong one does.
    EXPECT_EQ(game.waitForExit(std::chrono::seconds(20)), std::optional<int>(0)) << env.readLog();
    const std::string log = env.readLog();
    EXPECT_TRUE(kstest::containsInOrder(log, "InputManager::getInput(): Window close event. Setting game over.",
                                        "GameManager::run(): end of game loop"))
        << log;
    EXPECT_TRUE(kstest::containsInOrder(log, "ReplaySession::finish(): recorded", "** Game engine stopped **"));
    EXPECT_TRUE(kstest::findWindows("Kestrune").empty());

    // The recording can be checked only now that the process writing it has ended. The same
    // program plays it from the same data folder, and status 0 means that it came out as recorded.
    const kstest::ToolRun verify =
        kstest::runTool("kestrune-game", {"--verify", recording}, kstest::sourceDir() / "data");
    EXPECT_EQ(verify.status, 0) << verify.output << verify.errors;
}

} // namespace
