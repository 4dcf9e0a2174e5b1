// The real program started where there is no X display to open a window on.
#include "tests/support/GameProcess.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// DISPLAY unset, or naming a server that is not there: either way the
// program explains itself in the log and exits normally, without the abort
// that SFML would give it.
class GameProgramNoDisplayTest : public ::testing::TestWithParam<std::optional<std::string>> {};

TEST_P(GameProgramNoDisplayTest, ExitsWithZeroAndTheReasonInTheLog) {
    kstest::TestEnvironment env;
    kstest::GameProcess game(kstest::binaryDir() / "kestrune-game", env.dir(), {{"DISPLAY", GetParam()}});
    ASSERT_TRUE(game.started());
    EXPECT_EQ(game.waitForExit(std::chrono::seconds(20)), std::optional<int>(0));

    const std::string log = env.readLog();
    const std::string lines[] = {"DisplayManager::startUp(): Unable to allocate window!",
                                 "Error starting display manager!", "Error starting game manager!",
                                 "** Game engine stopped **"};
    size_t at = 0;
    for (const std::string& line : lines) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\n" << log;
        at = found;
    }
}

INSTANTIATE_TEST_SUITE_P(UnsetOrAbsent, GameProgramNoDisplayTest,
                         ::testing::Values(std::nullopt, std::optional<std::string>(":4711")));

} // namespace
