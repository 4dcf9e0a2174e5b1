// Enemies and the enemy manager: the first enemy, the waves and where they
// are placed, when an enemy fires what, the boss's entry and the win.
#include "game/Enemy.h"
#include "engine/core/Utility.h"
#include "engine/world/WorldBox.h"
#include "game/Boss.h"
#include "game/EnemyManager.h"
#include "tests/game/FoeTest.h"
#include "tests/game/ScriptedRandom.h"
#include "tests/support/TextAssertions.h"

#include <algorithm>
#include <utility>

using shooter::Boss;
using shooter::Enemy;
using shooter::EnemyManager;

namespace {

using ks::Vector;

class EnemyTest : public FoeTest {};

// The generator's numbers kept above 0.01 of their range, so that every
// wave comes and no enemy drifts.
int aboveOnePercent(int value) { return 328 + value % (32768 - 328); }

TEST_F(EnemyTest, WavesComeEverySeventyFiveStepsInTheTopQuarterWithoutOverlap) {
    ScriptedRandom random(aboveOnePercent);
    forgetSeen();
    new EnemyManager;
    const std::vector<ks::Object*> first = newOfType("Enemy");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->getPosition(), Vector(40, 3));
    EXPECT_EQ(first[0]->getSolidness(), ks::HARD);
    EXPECT_EQ(kstest::occurrences(env.readLog(), "New enemy created."), 1);

    // Ten enemies nearly fill the top quarter: a wave that finds no room
    // is skipped with a log line.
    int skipped = 0;
    for (int step = 1; step <= 750; ++step) {
        forgetSeen();
        game->step();
        const std::vector<ks::Object*> arrived = newOfType("Enemy");
        const int skips = kstest::occurrences(env.readLog(), "No free place for a new enemy: spawn skipped.");
        ASSERT_EQ(static_cast<int>(arrived.size()) + skips - skipped, step % 75 == 0 ? 1 : 0) << "step " << step;
        skipped = skips;
        for (ks::Object* p_enemy : arrived) {
            const Vector at = p_enemy->getPosition();
            EXPECT_TRUE(at.getX() >= 2 && at.getX() <= 80 && at.getY() >= 2 && at.getY() <= 6)
                << "(" << at.getX() << ", " << at.getY() << ") on step " << step;
            EXPECT_EQ(at.getX(), static_cast<int>(at.getX()));
            EXPECT_EQ(at.getY(), static_cast<int>(at.getY()));
        }
    }
    // Enemies never drift here, so none may overlap another.
    const ks::ObjectList enemies = game->objectsOfType("Enemy");
    EXPECT_GE(enemies.getCount(), 8);
    EXPECT_EQ(enemies.getCount() + skipped, 11);
    for (ks::ObjectListIterator a(&enemies); !a.isDone(); a.next()) {
        for (ks::ObjectListIterator b(&enemies); !b.isDone(); b.next()) {
            if (a.currentObject() != b.currentObject()) {
                EXPECT_FALSE(
                    ks::boxIntersectsBox(ks::getWorldBox(a.currentObject()), ks::getWorldBox(b.currentObject())));
            }
        }
    }
}

TEST_F(EnemyTest, AWorldWithNoRoomSkipsTheSpawnInsteadOfHanging) {
    // The top quarter of a 4 x 4 world is a single row, already taken by
    // the first enemy.
    ks::WorldManager::getInstance().setBoundary(ks::Box(Vector(0, 0), 4, 4));
    new EnemyManager;
    game->step(75);
    EXPECT_EQ(game->countOf("Enemy"), 1);
    EXPECT_EQ(kstest::occurrences(env.readLog(), "No free place for a new enemy: spawn skipped."), 1);
}

TEST_F(EnemyTest, AnEnemyFiresByItsDrawOnlyAfterThirtySteps) {
    // The draw as a number of the generator, and the shots it gives.
    const std::pair<int, int> cases[] = {{32767, 9}, {32604, 9}, {32603, 4}, {32112, 4},
                                         {32111, 1}, {31784, 1}, {31783, 0}, {0, 0}};
    for (const auto& [draw, shots] : cases) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        ScriptedRandom random(draw);
        auto* p_enemy = new Enemy;
        p_enemy->setPosition(Vector(40, 8));
        forgetSeen();
        game->step(30);
        EXPECT_EQ(newOfType("Bullet").size(), 0u);
        game->step();
        EXPECT_EQ(newOfType("Bullet").size(), static_cast<size_t>(shots));
        delete p_enemy;
    }
}

TEST_F(EnemyTest, AnEnemyFiresAgainThirtyOneStepsAfterItsLastShot) {
    ScriptedRandom random(32767);
    new Enemy;
    std::vector<int> firing_steps;
    for (int step = 1; step <= 100; ++step) {
        forgetSeen();
        game->step();
        if (!newOfType("Bullet").empty())
            firing_steps.push_back(step);
    }
    EXPECT_EQ(firing_steps, (std::vector<int>{31, 62, 93}));
}

TEST_F(EnemyTest, ADriftThatWouldLeaveTheWorldStopsAtOnceAndTheNextWaitsFortySixSteps) {
    // Every draw starts a drift as soon as one may start, up and to the left
    // at 0.1 cells per step, for 15 steps.
    ScriptedRandom random(0);
    auto* p_enemy = new Enemy;
    p_enemy->setPosition(Vector(0.35f, 10));
    std::vector<int> drifting;
    for (int step = 1; step <= 100; ++step) {
        game->step();
        if (p_enemy->getSpeed() > 0)
            drifting.push_back(step);
    }
    // The first drift starts at once and ends after three steps, when the
    // next would cross the left edge; the next starts 46 idle steps later.
    ASSERT_FALSE(drifting.empty());
    EXPECT_EQ(drifting.front(), 1);
    const auto gap = std::adjacent_find(drifting.begin(), drifting.end(), [](int a, int b) { return b - a > 1; });
    ASSERT_NE(gap, drifting.end());
    EXPECT_EQ(gap - drifting.begin() + 1, 3) << "steps of the first drift";
    EXPECT_EQ(*(gap + 1) - *gap, 47) << "46 idle steps between the drifts";
}

TEST_F(EnemyTest, TheBossEntersOnceOnStep2157WithItsRedDisplay) {
    auto* p_manager = new EnemyManager;
    game->step(2156);
    EXPECT_EQ(game->countOf("Boss"), 0);
    EXPECT_EQ(display("Boss:"), nullptr);
    game->step();
    ASSERT_EQ(game->countOf("Boss"), 1);
    auto* p_boss = game->find<Boss>("Boss");
    EXPECT_EQ(p_boss->getPosition(), Vector(40, 6));
    EXPECT_EQ(p_boss->getHealth(), 50000);
    ks::ViewObject* p_view = display("Boss:");
    ASSERT_NE(p_view, nullptr);
    EXPECT_EQ(p_view->getValue(), 50000);
    EXPECT_EQ(p_view->getColor(), ks::RED);
    EXPECT_EQ(p_view->getLocation(), ks::BOTTOM_CENTER);
    EXPECT_TRUE(p_manager->isBossActive());

    game->step(500);
    EXPECT_EQ(game->countOf("Boss"), 1);
    EXPECT_EQ(kstest::occurrences(env.readLog(), "New boss created."), 1);
}

TEST_F(EnemyTest, TheBossesFallShowsYouWonAndEndsTheGameWithNoSecondBoss) {
    auto* p_manager = new EnemyManager;
    p_manager->setBossHealth(1000);
    game->step(2157);
    auto* p_boss = game->find<Boss>("Boss");
    ASSERT_NE(p_boss, nullptr);
    ASSERT_EQ(p_boss->getHealth(), 1000);
    for (int shot = 0; shot < 10; ++shot)
        shootAt(p_boss);
    EXPECT_EQ(display("Boss:")->getValue(), 0);
    game->step();

    EXPECT_EQ(game->countOf("Boss"), 0);
    EXPECT_EQ(display("Boss:"), nullptr);
    ks::ViewObject* p_won = display("YOU WON!");
    ASSERT_NE(p_won, nullptr);
    EXPECT_EQ(p_won->getColor(), ks::GREEN);
    EXPECT_FALSE(p_won->getDrawValue());
    EXPECT_EQ(p_won->getLocation(), ks::BOTTOM_CENTER);
    EXPECT_EQ(game->countOf("GameOver"), 1);
    EXPECT_EQ(kstest::occurrences(env.readLog(), "Should have deleted the boss hp ViewObject"), 1);
    EXPECT_FALSE(p_manager->isBossActive());
    EXPECT_FALSE(p_manager->isBossPending());

    // The game-over screen runs its course and clears the foes away.
    game->step(60);
    EXPECT_EQ(game->countOf("GameOver"), 0);
    for (const char* type : {"Enemy", "EnemyManager", "Boss", "Bullet", "ViewObject"})
        EXPECT_EQ(game->countOf(type), 0) << type;
    EXPECT_EQ(kstest::occurrences(env.readLog(), "New boss created."), 1);
}

} // namespace
