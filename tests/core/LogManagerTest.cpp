/*
 * Takes the log manager through starting, writing and stopping, then reads the file back to see
 * what reached it. The manager is a single instance for the whole program, so each test that
 * starts it also shuts it down, and does so before reading the log. While it is not started, its
 * lines go to standard error, which some tests capture. The last test runs the real game loop on a
 * scripted clock to reach high step numbers.
 */
#include "engine/core/LogManager.h"
#include "engine/app/GameManager.h"
#include "engine/core/Config.h"
#include "tests/support/RecordingObject.h"
#include "tests/support/ScriptedTimer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TextAssertions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace {

using ks::LogManager;
using kstest::contains;

// A line as the log writes it: time of day, the step in four columns, the message.
std::regex line(const std::string& step_column, const std::string& message) {
    // The message goes into the pattern as it is, so callers must escape characters special to
    // regular expressions, such as the parentheses in setLogLevel\\(\\). The step column has to
    // come already padded, as in "   0".
    return std::regex(R"(\d\d:\d\d:\d\d )" + step_column + " " + message + "\n");
}

class LogManagerTest : public ::testing::Test {
protected:
    kstest::TestEnvironment m_env;
    LogManager& m_log = LogManager::getInstance();
};

TEST_F(LogManagerTest, LevelsDecideWhichLinesAreWritten) {
    ASSERT_EQ(m_log.startUp(), 0);
    m_log.setLogLevel(1);
    // The result counts the characters of the message alone, without time and step: "at level 1"
    // has 10. A line held back by its level returns 0.
    EXPECT_EQ(m_log.writeLog(1, "at level %d", 1), 10);
    EXPECT_EQ(m_log.writeLog(2, "at level %d", 2), 0);
    EXPECT_EQ(m_log.writeLog("unconditional"), 13);
    // At level 0 even a level 1 line is dropped, while the form of writeLog() without a level
    // still writes.
    m_log.setLogLevel(0);
    EXPECT_EQ(m_log.writeLog(1, "filtered at level 0"), 0);
    EXPECT_EQ(m_log.writeLog("still unconditional"), 19);
    m_log.shutDown();

    const std::string log = m_env.readLog();
    EXPECT_TRUE(std::regex_search(log, line("   0", "at level 1")));
    EXPECT_TRUE(std::regex_search(log, line("   0", "unconditional")));
    EXPECT_TRUE(std::regex_search(log, line("   0", "still unconditional")));
    EXPECT_FALSE(contains(log, "at level 2"));
    EXPECT_FALSE(contains(log, "filtered"));
}

TEST_F(LogManagerTest, SettingALevelAboveOneIsLogged) {
    ASSERT_EQ(m_log.startUp(), 0);
    m_log.setLogLevel(1);
    // Raising the level to 5 writes a line about itself, whereas setting it to 1 just before must
    // write none.
    m_log.setLogLevel(5);
    EXPECT_EQ(m_log.getLogLevel(), 5);
    m_log.shutDown();
    const std::string log = m_env.readLog();
    EXPECT_FALSE(contains(log, "log level 1"));
    EXPECT_TRUE(std::regex_search(log, line("   0", "setLogLevel\\(\\): log level 5")));
    // Level 5 also shows the manager's own start and stop details.
    EXPECT_TRUE(contains(log, "LogManager::shutDown(): successfully stopped.\n"));
}

TEST_F(LogManagerTest, EnvironmentNameBeatsConfiguredName) {
    const std::string configured = (m_env.dir() / "configured.log").string();
    m_env.writeConfig("logfile:" + configured + ",\n");
    ks::Config::getInstance().loadConfig("");
    // Proves that the configured name was really taken in. Without this, the missing file at the
    // end could just mean that the setting was never read.
    ASSERT_EQ(ks::Config::getInstance().getLogFile(), configured);

    ASSERT_EQ(m_log.startUp(), 0);
    m_log.writeLog("into the environment's file");
    m_log.shutDown();
    EXPECT_TRUE(contains(m_env.readLog(), "into the environment's file"));
    EXPECT_FALSE(std::filesystem::exists(configured));
}

TEST_F(LogManagerTest, StartingTwiceIsRefused) {
    ASSERT_EQ(m_log.startUp(), 0);
    // The refused second start must leave the first one running with its file open, since the
    // warning is looked for in that same file.
    EXPECT_EQ(m_log.startUp(), -1);
    EXPECT_TRUE(m_log.isStarted());
    m_log.shutDown();
    EXPECT_TRUE(contains(m_env.readLog(), "LogManager::startup(): Warning! LogManager already started.\n"));
}

TEST_F(LogManagerTest, UnopenableFileFailsOnStandardError) {
    // Opening a file does not create its folder, so a path inside a folder that does not exist
    // fails. The last argument, 1, lets setenv replace a value already set.
    setenv("KESTRUNE_LOG", (m_env.dir() / "missing-folder" / "x.log").c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(m_log.startUp(), -1);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(m_log.isStarted());
    EXPECT_TRUE(std::regex_search(
        errors, line("   0", "LogManager::startup\\(\\): Warning! Unable to open file '.*missing-folder/x.log'.")));
}

TEST_F(LogManagerTest, LinesOutsideStartAndStopGoToStandardError) {
    // The capture spans the whole sequence, so a line wrongly sent to standard error while the
    // manager runs would be caught as well.
    testing::internal::CaptureStderr();
    m_log.writeLog("before %s", "start");
    ASSERT_EQ(m_log.startUp(), 0);
    m_log.writeLog("while started");
    m_log.shutDown();
    m_log.writeLog("after %s", "stop");
    const std::string errors = testing::internal::GetCapturedStderr();

    // regex_match has to cover the entire text, so these two lines must be the only ones. The four
    // spaces are one separator and three of padding before the 0.
    EXPECT_TRUE(std::regex_match(errors, std::regex(R"(\d\d:\d\d:\d\d    0 before start\n)"
                                                    R"(\d\d:\d\d:\d\d    0 after stop\n)")))
        << errors;
    EXPECT_TRUE(std::regex_match(m_env.readLog(), line("   0", "while started"))) << m_env.readLog();
}

TEST_F(LogManagerTest, StepColumnWidensForLargeSteps) {
    // Runs the game loop on a made-up clock and logs from steps 7 and 12345.
    kstest::ScriptedTimer timer;
    ks::GameManager& game = ks::GameManager::getInstance();
    game.setLoopTimer(&timer);
    kstest::RecordingObject stepper;
    stepper.on_event = [&](const ks::Event*) {
        // The handler reads the step from the game and not from the event, which is the count the
        // log column is compared with.
        const int step = game.getStepCount();
        if (step == 7 || step == 12345)
            m_log.writeLog("step %d", step);
        if (step == 12345)
            game.setGameOver();
    };
    ASSERT_EQ(stepper.registerInterest("ks-step"), 0);
    ASSERT_EQ(m_log.startUp(), 0);
    game.run();
    m_log.shutDown();
    // The timer is a local variable and the game manager outlives this test, so the pointer must
    // be taken back before the timer is destroyed.
    game.setLoopTimer(nullptr);

    const std::string log = m_env.readLog();
    EXPECT_TRUE(std::regex_search(log, line("   7", "step 7"))) << log;
    // Five digits do not fit the four columns, so the column grows and no digit is cut off, while
    // step 7 above is padded with three spaces.
    EXPECT_TRUE(std::regex_search(log, line("12345", "step 12345"))) << log;
}

} // namespace
