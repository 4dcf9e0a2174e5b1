// The real program started where there is no X display to open a window on.
#include "tests/support/TestEnvironment.h"
#include "tests/support/TextAssertions.h"
#include "tests/support/ToolRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// DISPLAY unset, or naming a server that is not there: either way the
// program says why on standard error and in the log and exits with status 1,
// without the abort that SFML would give it.
class GameProgramNoDisplayTest : public ::testing::TestWithParam<std::pair<std::optional<std::string>, std::string>> {};

TEST_P(GameProgramNoDisplayTest, ExitsWithOneAndTheReasonOnStandardError) {
    kstest::TestEnvironment env;
    const auto& [display, reason] = GetParam();
    if (display)
        setenv("DISPLAY", display->c_str(), 1);
    else
        unsetenv("DISPLAY");
    const kstest::ToolRun run = kstest::runTool("kestrune-game", {}, env.dir());
    EXPECT_EQ(run.status, 1) << run.errors;
    // Below whatever the log wrote there once it was closed.
    EXPECT_EQ(kstest::lastLine(run.errors), "kestrune-game: cannot open a window: " + reason) << run.errors;
    EXPECT_EQ(kstest::occurrences(run.errors, "kestrune-game:"), 1) << run.errors;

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
                         ::testing::Values(std::make_pair(std::optional<std::string>(),
                                                          std::string("no display (DISPLAY is not set)")),
                                           std::make_pair(std::optional<std::string>(":4711"),
                                                          std::string("no display at ':4711' (DISPLAY)"))));

} // namespace
