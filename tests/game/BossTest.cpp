// The boss's attacks over time: when its star volleys start and their stars
// come, when its ring bursts come and how many bullets they hold.
#include "game/Boss.h"
#include "tests/game/FoeTest.h"
#include "tests/game/ScriptedRandom.h"

using shooter::Boss;

namespace {

using ks::Vector;

class BossTest : public FoeTest {
protected:
    void SetUp() override {
        FoeTest::SetUp();
        // Room for the boss's drifts and whole rings, so that no shot starts
        // outside the world.
        ks::WorldManager::getInstance().setBoundary(ks::Box(Vector(0, 0), 200, 200));
    }

    // Runs the boss's steps, noting on which ones new shots of the sprite
    // came and how many.
    std::vector<std::pair<int, int>> shotsOver(int steps, const std::string& sprite) {
        std::vector<std::pair<int, int>> fired;
        for (int step = 1; step <= steps; ++step) {
            forgetSeen();
            game->step();
            if (const int count = newShots(sprite); count > 0)
                fired.emplace_back(step, count);
        }
        return fired;
    }
};

TEST_F(BossTest, StarVolleysAndRingBurstsComeOnTime) {
    // Every draw allows a volley (and one ring per burst).
    ScriptedRandom random(0);
    playerStandIn(Vector(100, 150));
    auto* p_boss = new Boss;
    p_boss->setPosition(Vector(100, 100));
    forgetSeen();
    std::vector<int> star_steps;
    std::vector<std::pair<int, int>> bursts;
    for (int step = 1; step <= 600; ++step) {
        forgetSeen();
        game->step();
        if (newShots("Star") > 0)
            star_steps.push_back(step);
        if (const int ring_bullets = newShots("SimpleBullet"); ring_bullets > 0)
            bursts.emplace_back(step, ring_bullets);
    }
    // A volley starts on step 151, the next can on 439.
    EXPECT_EQ(star_steps, (std::vector<int>{196, 242, 288, 484, 530, 576}));
    EXPECT_EQ(bursts, (std::vector<std::pair<int, int>>{{176, 25}, {352, 25}, {528, 25}}));
}

TEST_F(BossTest, ABurstHoldsOneToThreeRingsByItsDraw) {
    for (int draw : {0, 1, 2}) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        ScriptedRandom random(draw);
        auto* p_boss = new Boss;
        p_boss->setPosition(Vector(100, 100));
        forgetSeen();
        EXPECT_EQ(shotsOver(176, "SimpleBullet"), (std::vector<std::pair<int, int>>{{176, 25 * (draw + 1)}}));
        delete p_boss;
    }
}

TEST_F(BossTest, WithoutAShipToAimAtNoStarIsMade) {
    ScriptedRandom random(0);
    auto* p_boss = new Boss;
    p_boss->setPosition(Vector(100, 100));
    forgetSeen();
    EXPECT_TRUE(shotsOver(600, "Star").empty());
    // Once a ship is there again, the volley under way goes on.
    playerStandIn(Vector(100, 150));
    EXPECT_FALSE(shotsOver(200, "Star").empty());
}

} // namespace
