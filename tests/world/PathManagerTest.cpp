#include "engine/app/GameManager.h"
#include "tests/world/PathTest.h"

#include <chrono>
#include <string>

namespace {

using ks::Vector;
using kstest::Seeker;
using Milliseconds = std::chrono::duration<double, std::milli>;

class PathManagerTest : public kstest::PathTest {};

// A search that takes far longer than any one cycle: the goal is walled in
// on a 300 x 300 grid, so every other cell is expanded before it fails.
Seeker* startLongSearch(ks::WorldManager& world, ks::PathManager& paths) {
    world.setBoundary(ks::Box(Vector(), 300, 300));
    kstest::encloseCell(Vector(150, 150));
    Seeker* p_seeker = new Seeker(Vector(0, 0));
    paths.findPath(p_seeker, Vector(150, 150));
    return p_seeker;
}

// Runs one cycle with the budget and measures how long it took.
double timedCycle(ks::PathManager& paths, int budget) {
    const auto start = std::chrono::steady_clock::now();
    paths.cycle(budget);
    return Milliseconds(std::chrono::steady_clock::now() - start).count();
}

TEST_F(PathManagerTest, WithNoSearchesACycleReturnsAtOnceAndWritesNothing) {
    const std::string before = env.readLog();
    EXPECT_LT(timedCycle(paths, 2000), 1000.0);
    EXPECT_EQ(env.readLog(), before);
}

TEST_F(PathManagerTest, AFinishedSearchLeavesTheListBeforeItsOwnerHears) {
    // An owner that keeps its search instead of discarding it.
    class Keeper : public ks::Object {
    public:
        int eventHandler(const ks::Event* p_event) override {
            if (p_event->getType() == ks::PATH_EVENT)
                ++path_events;
            return 1;
        }
        int path_events = 0;
    };
    Keeper* p_keeper = new Keeper;
    paths.findPath(p_keeper, Vector(2, 1));
    for (int cycles = 0; cycles < 5; ++cycles)
        paths.cycle(0);
    EXPECT_EQ(p_keeper->path_events, 1);
    EXPECT_EQ(paths.getSearchCount(), 0);
    EXPECT_NE(p_keeper->getPathFind(), nullptr);
}

TEST_F(PathManagerTest, AnObjectTakesItsSearchWithItWhenItGoes) {
    Seeker* p_seeker = startLongSearch(world, paths);
    paths.cycle(0);
    ASSERT_EQ(paths.getSearchCount(), 1);
    world.markForDelete(p_seeker);
    world.update();
    EXPECT_EQ(paths.getSearchCount(), 0);
    paths.cycle(0);
}

TEST_F(PathManagerTest, EverySearchIsServedInEachCycle) {
    Seeker* p_near = new Seeker(Vector(0, 0));
    Seeker* p_far = new Seeker(Vector(0, 5));
    paths.findPath(p_near, Vector(1, 0));
    paths.findPath(p_far, Vector(20, 5));
    runSearches();
    EXPECT_EQ(p_near->outcomes.size(), 1u);
    EXPECT_EQ(p_far->outcomes.size(), 1u);
    EXPECT_EQ(p_far->outcomes.at(0).points.size(), 21u);
}

TEST_F(PathManagerTest, TheStatesAreLogged) {
    paths.startUp();
    paths.shutDown();
    EXPECT_EQ(countInLog("PathManager::startup(): already started.\n"), 1);
    EXPECT_EQ(countInLog("PathManager::startUp(): successfully started.\n"), 1);
    EXPECT_EQ(countInLog("PathManager::shutDown(): successfully stopped.\n"), 1);
}

// The whole engine, headless, with a frame time of 100 ms, so that a cycle
// may never spend less than 10 ms.
class PathEngineTest : public ::testing::Test {
protected:
    PathEngineTest() {
        env.writeConfig("headless:true,\nframe_time:100,\n");
        log.setLogLevel(5);
    }

    kstest::TestEnvironment env;
    ks::LogManager& log = ks::LogManager::getInstance();
    ks::GameManager& game = ks::GameManager::getInstance();
    ks::PathManager& paths = ks::PathManager::getInstance();
};

TEST_F(PathEngineTest, TheGameManagerStartsThePathManagerLastAndStopsItFirst) {
    ASSERT_EQ(game.startUp(), 0);
    EXPECT_TRUE(paths.isStarted());
    game.shutDown();
    EXPECT_FALSE(paths.isStarted());
    const std::string text = env.readLog();
    const size_t world_started = text.find("World manager started.\n");
    const size_t path_started = text.find("Path manager started.\n");
    const size_t path_stopped = text.find("Path manager stopped\n");
    const size_t world_stopped = text.find("World manager stopped\n");
    ASSERT_NE(world_started, std::string::npos);
    ASSERT_NE(path_stopped, std::string::npos);
    EXPECT_LT(world_started, path_started);
    EXPECT_LT(path_started, path_stopped);
    EXPECT_LT(path_stopped, world_stopped);
}

TEST_F(PathEngineTest, ACycleSpendsAtLeastTheMinimumWhileASearchRuns) {
    ASSERT_EQ(game.startUp(), 0);
    EXPECT_EQ(paths.getMinimumCycleTime(), 10);
    startLongSearch(ks::WorldManager::getInstance(), paths);
    // Below the minimum the minimum holds; above it the budget does. The
    // clock reads whole milliseconds, so a limit of n ms may end after a
    // little more than n - 1.
    for (const auto& [budget, least] : {std::pair{0, 10}, std::pair{-40, 10}, std::pair{25, 25}}) {
        EXPECT_GE(timedCycle(paths, budget), least - 1.0) << "budget " << budget;
        EXPECT_EQ(paths.getSearchCount(), 1) << "budget " << budget;
    }
    game.shutDown();
}

} // namespace
