// The game manager's pause: the world, the step events and the path searches
// are held while the loop itself goes on.
#include "engine/app/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/presentation/ResourceManager.h"
#include "engine/world/PathManager.h"
#include "engine/world/WorldManager.h"
#include "tests/support/RecordingObject.h"
#include "tests/support/ScriptedTimer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TextAssertions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using ks::Vector;

int countOf(const std::vector<std::string>& received, const std::string& type) {
    return static_cast<int>(std::count(received.begin(), received.end(), type));
}

class PauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_env.writeConfig("headless:true,\nframe_time:0,\n");
        ks::LogManager::getInstance().setLogLevel(5);
        ASSERT_EQ(m_game.startUp(), 0);
        ks::LogManager::getInstance().setFlush(true);
    }
    void TearDown() override { m_game.shutDown(); }

    kstest::TestEnvironment m_env;
    ks::GameManager& m_game = ks::GameManager::getInstance();
    ks::WorldManager& m_world = ks::WorldManager::getInstance();
};

TEST_F(PauseTest, HoldsTheWorldStepEventsAndPathsThenCarriesOnWhereItStopped) {
    const std::string blinker = (kstest::sourceDir() / "tests/presentation/fixtures/sprites/blinker.txt").string();
    ASSERT_EQ(ks::ResourceManager::getInstance().loadSprite(blinker, "blinker"), 0);

    // A mover heading for a wall two cells ahead, animated and counting its
    // steps; a seeker with a search under way; an object due for deletion.
    auto* p_mover = new kstest::RecordingObject;
    p_mover->setPosition(Vector(10, 5));
    ASSERT_EQ(p_mover->setSprite("blinker"), 0);
    p_mover->setSolidness(ks::SOFT);
    p_mover->setVelocity(Vector(1, 0));
    p_mover->registerInterest(ks::STEP_EVENT);
    auto* p_wall = new kstest::RecordingObject;
    p_wall->setPosition(Vector(15.5f, 5));
    p_wall->setBox(ks::Box(Vector(-1.5f, -1.5f), 3, 3));

    m_game.step();
    ASSERT_EQ(p_mover->getPosition(), Vector(11, 5));
    const int frame = p_mover->getAnimation().getIndex();

    m_game.setPaused(true);
    EXPECT_TRUE(m_game.isPaused());
    auto* p_seeker = new kstest::RecordingObject;
    p_seeker->setPosition(Vector(40, 10));
    ASSERT_EQ(ks::PathManager::getInstance().findPath(p_seeker, Vector(43, 10)), 0);
    auto* p_doomed = new kstest::RecordingObject;
    p_doomed->setType("Doomed");
    ASSERT_EQ(m_world.markForDelete(p_doomed), 0);

    for (int i = 0; i < 5; ++i)
        m_game.step();
    EXPECT_EQ(p_mover->getPosition(), Vector(11, 5));
    EXPECT_EQ(p_mover->getAnimation().getIndex(), frame) << "the animation went on";
    EXPECT_EQ(countOf(p_mover->received, ks::STEP_EVENT), 1);
    EXPECT_TRUE(p_wall->received.empty()) << "a collision while paused";
    EXPECT_EQ(m_world.objectsOfType("Doomed").getCount(), 1);
    EXPECT_TRUE(p_seeker->received.empty());
    EXPECT_EQ(ks::PathManager::getInstance().getSearchCount(), 1);

    m_game.setPaused(false);
    m_game.step();
    // The same step event count, plus one; the world moves one step on.
    EXPECT_EQ(countOf(p_mover->received, ks::STEP_EVENT), 2);
    EXPECT_EQ(p_mover->getPosition(), Vector(12, 5));
    EXPECT_NE(p_mover->getAnimation().getIndex(), frame);
    EXPECT_EQ(m_world.objectsOfType("Doomed").getCount(), 0);
    EXPECT_EQ(countOf(p_wall->received, ks::COLLISION_EVENT), 0);
    m_game.step();
    EXPECT_EQ(countOf(p_wall->received, ks::COLLISION_EVENT), 1);
    EXPECT_EQ(p_mover->getPosition(), Vector(13, 5));
    // The search takes up where it was: as many steps as it would have
    // taken while paused.
    int search_steps = 2;
    for (; p_seeker->received.empty() && search_steps < 5; ++search_steps)
        m_game.step();
    EXPECT_EQ(p_seeker->received, std::vector<std::string>{ks::PATH_EVENT}) << search_steps;

    // Pausing twice, or resuming twice, is noted once.
    m_game.setPaused(true);
    m_game.setPaused(true);
    m_game.setPaused(false);
    const std::string log = m_env.readLog();
    EXPECT_TRUE(kstest::containsInOrder(log, "GameManager::setPaused(): game paused.\n",
                                        "GameManager::setPaused(): game resumed.\n"));
    EXPECT_EQ(kstest::occurrences(log, "game paused."), 2);
    EXPECT_EQ(kstest::occurrences(log, "game resumed."), 2);
}

// A loop timer that ends the game after a number of sleeps, as nothing in the
// world can while the game is paused.
class StoppingTimer : public kstest::ScriptedTimer {
public:
    explicit StoppingTimer(size_t steps) : m_steps(steps) {}
    void sleepMilliseconds(int milliseconds) override {
        ScriptedTimer::sleepMilliseconds(milliseconds);
        if (sleeps.size() == m_steps)
            ks::GameManager::getInstance().setGameOver();
    }

private:
    size_t m_steps;
};

TEST(PauseLoopTest, ThePausedLoopKeepsItsPace) {
    kstest::TestEnvironment env;
    env.writeConfig("headless:true,\n");
    StoppingTimer timer(4);
    ks::GameManager& game = ks::GameManager::getInstance();
    game.setLoopTimer(&timer);
    ASSERT_EQ(game.startUp(), 0);
    EXPECT_FALSE(game.isPaused());
    {
        // Gone before shutDown, which deletes what is left in the world.
        kstest::RecordingObject stepper;
        stepper.registerInterest(ks::STEP_EVENT);
        game.setPaused(true);
        game.run();
        EXPECT_EQ(timer.sleeps, (std::vector<int>{33, 33, 33, 33}));
        EXPECT_EQ(game.getStepCount(), 4);
        EXPECT_TRUE(stepper.received.empty());
    }
    game.shutDown();
    game.setLoopTimer(nullptr);
}

} // namespace
