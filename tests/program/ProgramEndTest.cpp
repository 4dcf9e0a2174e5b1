// How the real program ends, headless: by itself after max_steps, or on
// SIGINT, SIGTERM or SIGHUP as a window's close button ends it (the log
// closed, a recording finished and verifiable); and its command line:
// --help, and unusable options refused with the usage.
#include "tests/support/GameProcess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TextAssertions.h"
#include "tests/support/ToolRun.h"
#include "tests/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const char* const CLOSE_LINE = "InputManager::getInput(): Window close event. Setting game over.";

// The game from its data folder, with the test's own settings and log.
class ProgramEndTest : public ::testing::Test {
protected:
    // Call this only after the recording run has ended, since it starts the program anew on the
    // finished file.
    kstest::ToolRun verify() const {
        return kstest::runTool("kestrune-game", {"--verify", recording()}, kstest::sourceDir() / "data");
    }
    std::string recording() const { return (env.dir() / "session.replay").string(); }

    // The log ends with the loop's end, the game's end and the engine's
    // stopping, the close request before them.
    void expectClosedCleanly(const std::string& log) const {
        // The two checks fix the order within each pair of lines, but not between the pairs.
        EXPECT_TRUE(kstest::containsInOrder(log, CLOSE_LINE, "GameManager::run(): end of game loop\n")) << log;
        EXPECT_TRUE(kstest::containsInOrder(log, "ReplaySession::finish(): recorded", "** Game engine stopped **\n"))
            << log;
    }

    // GoogleTest builds a new fixture object for each test, so no test sees the settings, log or
    // recording of another.
    kstest::TestEnvironment env;
};

TEST_F(ProgramEndTest, AHeadlessRunEndsByItselfAfterMaxSteps) {
    // The step limit of 100 returns twice below, as the number of steps recorded and the number
    // verified.
    env.writeConfig("headless:true,max_steps:100,frame_time:1,");
    const kstest::ToolRun run =
        kstest::runTool("kestrune-game", {"--record", recording()}, kstest::sourceDir() / "data");
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::string log = env.readLog();
    expectClosedCleanly(log);
    // The request to close must be logged once, not again at further steps.
    EXPECT_EQ(kstest::occurrences(log, CLOSE_LINE), 1) << log;
    EXPECT_TRUE(kstest::contains(log, "recorded 100 steps"));

    const kstest::ToolRun check = verify();
    EXPECT_EQ(check.status, 0) << check.output << check.errors;
    EXPECT_TRUE(kstest::contains(check.output, "verified: 100 steps")) << check.output;
}

TEST_F(ProgramEndTest, EndingSignalsCloseAHeadlessGameCleanly) {
    // No max_steps here, so the game does not reach a step limit and the signal is what ends it.
    env.writeConfig("headless:true,");
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal_number));
        // The last run's log must not pass for this one's.
        std::filesystem::remove(env.logPath());
        // Each round records to the same path, so the check at the end of a round must come before
        // the next game starts.
        kstest::GameProcess game(kstest::binaryDir() / "kestrune-game", kstest::sourceDir() / "data", {},
                                 {"--record", recording()});
        ASSERT_TRUE(game.started());
        // A signal sent any earlier could meet the program while it is still starting, before the
        // loop that has to answer it.
        ASSERT_TRUE(
            kstest::waitUntil([&] { return kstest::contains(env.readLog(), "GameManager::run(): starting game loop"); },
                              std::chrono::seconds(20)))
            << env.readLog();
        game.signal(signal_number);
        EXPECT_EQ(game.waitForExit(std::chrono::seconds(20)), std::optional<int>(0)) << env.readLog();
        expectClosedCleanly(env.readLog());

        // The number of steps depends on when the signal arrives, so only the status is checked,
        // not a count as in the test above.
        const kstest::ToolRun check = verify();
        EXPECT_EQ(check.status, 0) << check.output << check.errors;
    }
}

TEST_F(ProgramEndTest, HelpPrintsTheOptionsAndUnusableOptionsAreRefusedWithTheUsage) {
    for (const char* help : {"--help", "-h"}) {
        // Started in the test's own folder and not in the data folder, so the help must come
        // without the game's data.
        const kstest::ToolRun run = kstest::runTool("kestrune-game", {help}, env.dir());
        EXPECT_EQ(run.status, 0) << help;
        EXPECT_EQ(run.errors, "") << help;
        // Searching backwards from position 0 can match only at the start, so the usage must be
        // the very first output.
        EXPECT_EQ(run.output.rfind("usage: kestrune-game [OPTION]...\n", 0), 0u) << run.output;
        for (const char* option :
             {"--help, -h", "--record FILE", "--replay FILE", "--verify FILE", "--capture STEP FILE"})
            EXPECT_TRUE(kstest::contains(run.output, option)) << help;
    }
    EXPECT_FALSE(kstest::contains(env.readLog(), "Game engine started")) << "--help started the engine";

    // Each row pairs a command line with the reason expected for it. The test creates none of the
    // named files, so the refusal has to come from the options alone.
    const struct {
        std::vector<std::string> arguments;
        const char* reason;
    } refused[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--verify", "a.replay", "-x"}, "unknown option '-x'"},
        {{"--record"}, "--record needs a file name"},
        {{"--record", "a.replay", "--replay", "b.replay"}, "only one of --record, --replay and --verify may be given"},
        {{"--capture", "soon", "picture.png"}, "--capture needs a step number and a file name"},
    };
    for (const auto& r : refused) {
        const kstest::ToolRun run = kstest::runTool("kestrune-game", r.arguments, env.dir());
        // Status 2 keeps a refused command line apart from the 0 of a successful run.
        EXPECT_EQ(run.status, 2) << r.reason;
        EXPECT_EQ(run.output, "") << r.reason;
        // The reason comes first and the usage follows on the next line. For --bogus the text must
        // begin "kestrune-game: unknown option '--bogus'", then "usage: kestrune-game".
        EXPECT_EQ(run.errors.rfind("kestrune-game: " + std::string(r.reason) + "\nusage: kestrune-game", 0), 0u)
            << run.errors;
    }
}

} // namespace
