/*
 * Drives the GameManager through start-up, loop and shutdown, and judges it by its state, its log
 * and the step events an object receives. The managers are singletons shared by all the tests, so
 * a test that starts the game also shuts it down, and one that lends it a timer takes the timer
 * back before it goes out of scope. The log file is read after shutDown(), when the closing lines
 * are in it too.
 */
#include "engine/app/GameManager.h"
#include "engine/core/EventStep.h"
#include "engine/core/LogManager.h"
#include "engine/core/Random.h"
#include "tests/support/RecordingObject.h"
#include "tests/support/ScriptedTimer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TextAssertions.h"

#include <gtest/gtest.h>

#include <ctime>
#include <regex>

namespace {

using kstest::contains;
using kstest::containsInOrder;

class GameManagerTest : public ::testing::Test {
protected:
    // Runs before each test's own start-up. A test that needs other settings writes the
    // configuration anew, "headless" included, and one that looks for finer messages raises the
    // log level from 1.
    GameManagerTest() {
        m_env.writeConfig("headless:true,\n");
        m_log.setLogLevel(1);
    }

    kstest::TestEnvironment m_env;
    ks::LogManager& m_log = ks::LogManager::getInstance();
    ks::GameManager& m_game = ks::GameManager::getInstance();
};

TEST_F(GameManagerTest, StartUpWritesTheBannerThenStopsEverything) {
    ASSERT_EQ(m_game.startUp(), 0);
    EXPECT_TRUE(m_game.isStarted());
    EXPECT_TRUE(m_log.isStarted());
    EXPECT_FALSE(m_game.getGameOver());
    // The configuration names no frame_time, so this is the default.
    EXPECT_EQ(m_game.getFrameTime(), 33);
    m_game.shutDown();
    EXPECT_FALSE(m_game.isStarted());
    EXPECT_FALSE(m_log.isStarted());
    EXPECT_TRUE(m_game.getGameOver());

    const std::string log = m_env.readLog();
    const std::string banner = "****************************************************\n";
    // A line opens with the time of day and then the step count, still 0 here.
    EXPECT_TRUE(std::regex_search(log, std::regex(R"(^\d\d:\d\d:\d\d    0 \*{52}\n)")));
    // The row of asterisks comes several times, so these checks tie it to the text next to it.
    EXPECT_TRUE(containsInOrder(log, banner, "** Kestrune version 4.16 **\n"));
    EXPECT_TRUE(containsInOrder(log, "** Kestrune version 4.16 **\n", "** Game engine started **\n"));
    EXPECT_TRUE(containsInOrder(log, "** Game engine started **\n", banner));
    EXPECT_TRUE(containsInOrder(log, banner, "Log Manager started.\n"));
    EXPECT_TRUE(containsInOrder(log, "Log Manager started.\n", "Frame time: 33"));
    EXPECT_TRUE(containsInOrder(log, "Frame time: 33", banner));
    EXPECT_TRUE(containsInOrder(log, banner, "** Game engine stopped **\n"));
}

TEST_F(GameManagerTest, SecondStartUpOnlyNotes) {
    ASSERT_EQ(m_game.startUp(), 0);
    // A repeated start counts as a success, and the single shutDown() below still stops
    // everything.
    EXPECT_EQ(m_game.startUp(), 0);
    m_game.shutDown();
    const std::string log = m_env.readLog();
    EXPECT_TRUE(contains(log, "GameManager::startup(): Already started.\n"));
    // The same text is looked for twice in a row: finding it would mean that the log was started
    // again.
    EXPECT_FALSE(containsInOrder(log, "Log Manager started.", "Log Manager started."));
}

TEST_F(GameManagerTest, FailedLogStartStopsAtOnce) {
    // The folder does not exist, so the log file cannot be opened. The messages then go to
    // standard error, which is why the capture begins before startUp().
    setenv("KESTRUNE_LOG", (m_env.dir() / "missing-folder" / "x.log").c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(m_game.startUp(), -1);
    // Shutting down after a failed start is allowed: it reports the stop and warns that the
    // manager was not started.
    m_game.shutDown();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(m_game.isStarted());
    EXPECT_FALSE(m_log.isStarted());
    EXPECT_TRUE(containsInOrder(errors, "Unable to open file", "Error starting log manager!\n"));
    EXPECT_FALSE(contains(errors, "Game engine started"));
    EXPECT_TRUE(containsInOrder(errors, "** Game engine stopped **\n",
                                "Manager::shutDown(): Warning! GameManager not started.\n"));
}

TEST_F(GameManagerTest, FrameTimeComesFromTheConfiguration) {
    m_env.writeConfig("headless:true,\nframe_time:10,\n");
    // At the fixture's level of 1 the line checked below might not be written.
    m_log.setLogLevel(5);
    ASSERT_EQ(m_game.startUp(), 0);
    EXPECT_EQ(m_game.getFrameTime(), 10);
    m_game.shutDown();
    EXPECT_TRUE(contains(m_env.readLog(), "GameManager::startUp(): frame time is 10\n"));
}

TEST_F(GameManagerTest, OnlyTheStepEventIsItsOwn) {
    EXPECT_TRUE(m_game.isValid("ks-step"));
    for (const char* type : {"ks-keyboard", "ks-mouse", "ks-network", "ks-collision", "ks-undefined", "points_add"})
        EXPECT_FALSE(m_game.isValid(type)) << type;
}

TEST_F(GameManagerTest, LoopRunsStepsUntilGameOver) {
    kstest::ScriptedTimer timer;
    m_game.setLoopTimer(&timer);
    ASSERT_EQ(m_game.startUp(), 0);
    std::vector<int> steps_seen;
    {
        // Gone before shutDown, which deletes what is left in the world.
        kstest::RecordingObject object;
        // The cast relies on step events being the only kind to reach the object, which registers
        // for no other interest.
        object.on_event = [&](const ks::Event* p_event) {
            steps_seen.push_back(static_cast<const ks::EventStep*>(p_event)->getStepCount());
            // 5 ms of work in a frame of 33 ms leaves the 28 ms of sleep expected below.
            timer.work(5);
            if (steps_seen.size() % 4 == 0)
                m_game.setGameOver();
        };
        object.registerInterest(ks::STEP_EVENT);
        m_game.run();
        EXPECT_EQ(steps_seen, (std::vector<int>{0, 1, 2, 3}));
        // The last event carried 3; the count is one ahead of it once the step is done.
        EXPECT_EQ(m_game.getStepCount(), 4);
        // The step that set game over still finished, sleep included.
        EXPECT_EQ(timer.sleeps, (std::vector<int>{28, 28, 28, 28}));

        // A new run starts counting again.
        steps_seen.clear();
        // No new startUp() is needed, and the game over set by the first run does not keep this
        // one from starting.
        m_game.run();
        EXPECT_EQ(steps_seen, (std::vector<int>{0, 1, 2, 3}));
    }
    m_game.shutDown();
    m_game.setLoopTimer(nullptr);

    const std::string log = m_env.readLog();
    EXPECT_TRUE(
        std::regex_search(log, std::regex(R"(\d\d:\d\d:\d\d    0 GameManager::run\(\): starting game loop\n)")));
    // The closing line carries 4, the count after the last step, where the opening one carries 0.
    EXPECT_TRUE(std::regex_search(log, std::regex(R"(\d\d:\d\d:\d\d    4 GameManager::run\(\): end of game loop\n)")));
}

// step() and runSteps() count as run() does: the step event carries the
// count, which grows by one per step; runSteps carries on from the count,
// paces its steps and stops early at game over. max_steps closes the game in
// the last step it allows, as a window's close button would.
TEST_F(GameManagerTest, StepAndRunStepsCountAsTheLoopDoesAndMaxStepsCloses) {
    // Nine steps are allowed, which are those counted 0 to 8.
    m_env.writeConfig("headless:true,max_steps:9,");
    kstest::ScriptedTimer timer;
    m_game.setLoopTimer(&timer);
    ASSERT_EQ(m_game.startUp(), 0);
    std::vector<int> steps_seen;
    {
        kstest::RecordingObject object;
        object.on_event = [&](const ks::Event* p_event) {
            steps_seen.push_back(p_event->as<ks::EventStep>()->getStepCount());
            timer.work(5);
        };
        object.registerInterest(ks::STEP_EVENT);
        // Two bare steps, counted 0 and 1: each does 5 ms of work, yet the timer is never asked to
        // sleep.
        m_game.step();
        m_game.step();
        EXPECT_EQ(m_game.getStepCount(), 2);
        EXPECT_TRUE(timer.sleeps.empty()) << "step() is not paced";

        // Returns the number of steps run, here those counted 2 to 4.
        EXPECT_EQ(m_game.runSteps(3), 3);
        EXPECT_EQ(m_game.getStepCount(), 5);
        EXPECT_EQ(timer.sleeps, (std::vector<int>{28, 28, 28}));
        EXPECT_FALSE(m_game.getGameOver());

        // Steps 5 to 8 run; the close comes in step 8, the ninth.
        EXPECT_EQ(m_game.runSteps(100), 4);
        EXPECT_TRUE(m_game.getGameOver());
        EXPECT_EQ(m_game.getStepCount(), 9);
        // With game over set no further step runs, so the object still has seen nine events.
        EXPECT_EQ(m_game.runSteps(100), 0);
        EXPECT_EQ(steps_seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    }
    m_game.shutDown();
    m_game.setLoopTimer(nullptr);
    // The line carries 8 because the close is noticed within the last step, before the count moves
    // on to 9.
    EXPECT_TRUE(std::regex_search(m_env.readLog(), std::regex(R"(\d\d:\d\d:\d\d    8 InputManager::getInput\(\): )"
                                                              R"(Window close event. Setting game over.\n)")));
}

// The random generator's next draws, for comparing sequences.
std::vector<int> draws() {
    std::vector<int> values;
    for (int i = 0; i < 4; ++i)
        values.push_back(ks::randomInt());
    return values;
}

// Reseeds the generator that the game uses too, so a test must take its own draws before it calls
// this for comparison.
std::vector<int> drawsAfterSeed(unsigned int seed) {
    ks::seedRandom(seed);
    return draws();
}

TEST_F(GameManagerTest, ConfiguredSeedSeedsTheGenerator) {
    m_env.writeConfig("headless:true,\nrandom_seed:1234,\n");
    m_log.setLogLevel(10);
    ASSERT_EQ(m_game.startUp(), 0);
    // Taken straight after start-up: they match a fresh sequence only if start-up draws nothing
    // after it has seeded the generator.
    const std::vector<int> after_start = draws();
    m_game.shutDown();
    EXPECT_EQ(after_start, drawsAfterSeed(1234));
    EXPECT_TRUE(contains(m_env.readLog(), "GameManager()::startUp(): srand() seed with 1234\n"));
}

TEST_F(GameManagerTest, SeedMinusOneKeepsTheDefaultSequence) {
    m_env.writeConfig("headless:true,\nrandom_seed:-1,\n");
    m_log.setLogLevel(10);
    ASSERT_EQ(m_game.startUp(), 0);
    const std::vector<int> after_start = draws();
    m_game.shutDown();
    // C's generator, when never seeded, gives the same sequence as with seed 1.
    EXPECT_EQ(after_start, drawsAfterSeed(1));
    EXPECT_FALSE(contains(m_env.readLog(), "seed with"));
}

TEST_F(GameManagerTest, SeedZeroSeedsFromTheCalendarTime) {
    m_log.setLogLevel(10);
    // Taken on both sides of the start-up, so the logged seed has to lie between the two times.
    const long long before = std::time(nullptr);
    ASSERT_EQ(m_game.startUp(), 0);
    const std::vector<int> after_start = draws();
    const long long after = std::time(nullptr);
    m_game.shutDown();

    std::smatch seed;
    // Kept in a variable because the match results point into this string and are read further
    // down.
    const std::string log = m_env.readLog();
    ASSERT_TRUE(std::regex_search(log, seed, std::regex(R"(srand\(\) seed with (-?\d+)\n)"))) << log;
    const long long logged = std::stoll(seed[1]);
    // The bounds are cut to int so that they compare with the logged number, which the pattern
    // allows to be negative.
    EXPECT_GE(logged, static_cast<int>(before));
    EXPECT_LE(logged, static_cast<int>(after));
    // Converting to unsigned turns even a negative logged number back into the same 32 bits for
    // the seed.
    EXPECT_EQ(after_start, drawsAfterSeed(static_cast<unsigned int>(logged)));
}

} // namespace
