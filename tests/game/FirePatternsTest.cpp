// The shots the enemies and the boss fire: where each pattern's bullets
// start, where they head and how fast, and that no shot is left flying
// outside the world.
#include "game/FirePatterns.h"
#include "engine/core/Utility.h"
#include "engine/world/WorldBox.h"
#include "game/Bullet.h"
#include "game/PlayerHitbox.h"
#include "tests/game/GameTest.h"
#include "tests/game/ScriptedRandom.h"

#include <algorithm>
#include <cmath>
#include <vector>

using shooter::Bullet;
using shooter::fireAimedStar;
using shooter::fireFan;
using shooter::fireRings;
using shooter::fireSingle;
using shooter::fireSpread;
using shooter::Player;
using shooter::rotate;

namespace {

using ks::Vector;

// Fires each pattern from a known point and compares the bullets' starts, headings and speeds with
// numbers worked out by hand or by a formula. Coordinates are compared one by one within a
// tolerance, since they come from float arithmetic. The bullets are read back in the order of
// their ids, so the n-th bullet can be matched with the n-th expected shot. Most checks happen
// before any step, while the bullets are still where they were made; the aimed star and the shots
// at the world's edge are also followed over steps. Tests that fire repeatedly delete the bullets
// between rounds, or the next count would include them.
void expectNear(Vector actual, Vector expected, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.getX(), expected.getX(), tolerance) << what << " x";
    EXPECT_NEAR(actual.getY(), expected.getY(), tolerance) << what << " y";
}

class FirePatternsTest : public GameTest {
protected:
    // The bullets in the world in the order they were made.
    std::vector<Bullet*> bullets() const {
        std::vector<Bullet*> found;
        const ks::ObjectList all = game->objectsOfType("Bullet");
        for (ks::ObjectListIterator it(&all); !it.isDone(); it.next())
            found.push_back(dynamic_cast<Bullet*>(it.currentObject()));
        // Sorting by id gives the order of making without relying on the order of the world's
        // list. The expected shots are matched by index, so a pattern that made its bullets in
        // another order would fail.
        std::sort(found.begin(), found.end(), [](Bullet* a, Bullet* b) { return a->getId() < b->getId(); });
        return found;
    }

    // A stand-in for an enemy: only its position and type matter to a pattern.
    ks::Object* firer(Vector position) {
        auto* p_firer = new ks::Object;
        p_firer->setType("Enemy");
        p_firer->setPosition(position);
        return p_firer;
    }
};

TEST(RotateTest, TurnsAboutTheCentreClockwiseOnTheScreen) {
    struct Case {
        Vector point, centre;
        float degrees;
        Vector expected;
    };
    // Rows grow downwards, so (10, 5) lies above (10, 10). The last case turns by 14.4 degrees,
    // which is 360 / 25, the angle between neighbours in a ring, or 0.251327 radians.
    const Case cases[] = {
        {{10, 5}, {10, 10}, 90, {15, 10}}, // straight up turns to the right
        {{10, 5}, {10, 10}, -90, {5, 10}}, // and the other way to the left
        {{10, 5}, {10, 10}, 180, {10, 15}},
        {{3, 4}, {0, 0}, 0, {3, 4}},
        {{0, -5}, {0, 0}, 14.4f, {5 * std::sin(0.251327f), -5 * std::cos(0.251327f)}},
    };
    for (const Case& c : cases)
        expectNear(rotate(c.point, c.centre, c.degrees), c.expected, "rotation");
}

TEST_F(FirePatternsTest, EnemyPatternsStartWhereAndHeadWhereTheyShould) {
    // The offset is counted from the firer's position. The direction is compared as it was set,
    // not scaled to length 1: the single shot's is (0, 3), and its speed is checked separately.
    struct Shot {
        Vector offset, direction;
    };
    struct Pattern {
        const char* name;
        void (*fire)(const ks::Object&);
        float speed;
        std::vector<Shot> shots;
    };
    // The fan's x directions are -2 plus 0.44444445 added as a float after
    // each shot, so they lean left of the symmetric starting points.
    const std::vector<Pattern> patterns = {
        {"single", fireSingle, 0.25f, {{{0, 0}, {0, 3}}}},
        {"spread",
         fireSpread,
         0.2f,
         {{{-3, 0.5f}, {-0.5f, 3}}, {{-1, 0.5f}, {-0.1f, 3}}, {{1, 0.5f}, {0.1f, 3}}, {{3, 0.5f}, {0.5f, 3}}}},
        {"fan",
         fireFan,
         0.2f,
         {{{-4, 0.5f}, {-2.0f, 3}},
          {{-3, 0.5f}, {-1.5555555f, 3}},
          {{-2, 0.5f}, {-1.111111f, 3}},
          {{-1, 0.5f}, {-0.6666665f, 3}},
          {{0, 0.5f}, {-0.222222f, 3}},
          {{1, 0.5f}, {0.2222225f, 3}},
          {{2, 0.5f}, {0.666667f, 3}},
          {{3, 0.5f}, {1.1111115f, 3}},
          {{4, 0.5f}, {1.555556f, 3}}}},
    };
    // With the firer here, the fan's first bullet is expected at (36, 5.5) and its last at (44,
    // 5.5).
    const Vector at(40, 5);
    for (const Pattern& pattern : patterns) {
        SCOPED_TRACE(pattern.name);
        ks::Object* p_firer = firer(at);
        pattern.fire(*p_firer);
        const std::vector<Bullet*> shots = bullets();
        ASSERT_EQ(shots.size(), pattern.shots.size());
        for (size_t i = 0; i < shots.size(); ++i) {
            const Shot& expected = pattern.shots[i];
            expectNear(shots[i]->getPosition(), at + expected.offset, "start " + std::to_string(i));
            expectNear(shots[i]->getDirection(), expected.direction, "direction " + std::to_string(i));
            EXPECT_FLOAT_EQ(shots[i]->getSpeed(), pattern.speed);
            EXPECT_EQ(shots[i]->getOwner(), "Enemy");
            EXPECT_EQ(shots[i]->getAltitude(), 2);
            EXPECT_EQ(shots[i]->getAnimation().getName(), "bullet");
            // The next pattern's count must not include these bullets.
            delete shots[i];
        }
        delete p_firer;
    }
}

TEST_F(FirePatternsTest, AimedStarsReachWhereTheTargetWasAfterAHundredSteps) {
    const Vector boss(40, 6);
    for (Vector target : {Vector(41, 8), Vector(40, 20), Vector(2, 22), Vector(78, 1)}) {
        Bullet* p_star = fireAimedStar(boss, target);
        EXPECT_EQ(p_star->getAnimation().getName(), "Star");
        EXPECT_EQ(p_star->getOwner(), "Enemy");
        EXPECT_EQ(p_star->getAltitude(), 1);
        // The speed is the same for every target because the direction carries the distance. For
        // the target (41, 8) it is (1, 2), so a step moves the star by (0.01, 0.02) and a hundred
        // steps cover the whole way; a farther target gets a faster star.
        EXPECT_FLOAT_EQ(p_star->getSpeed(), 0.01f);
        game->step(100);
        // A hundred float additions of the velocity: a little rounding.
        expectNear(p_star->getPosition(), target, "star after 100 steps", 1e-3f);
        game->step();
        // Even for the nearest target one more step adds 0.01 + 0.02 = 0.03, well above the
        // tolerance, so a star that stopped at the point would be noticed.
        EXPECT_GT(std::abs(p_star->getPosition().getX() - target.getX()) +
                      std::abs(p_star->getPosition().getY() - target.getY()),
                  1e-3f)
            << "it flies on past the point";
        delete p_star;
    }
}

TEST_F(FirePatternsTest, RingsAreConcentricEachACellWiderAndTheThirdTurned) {
    const Vector centre(40, 12);
    // One draw picks the first ring's radius: 5 + the number modulo 3.
    for (int draw : {0, 1, 2}) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        ScriptedRandom random(draw);
        fireRings(centre, 3);
        const std::vector<Bullet*> shots = bullets();
        // Three rings of 25. Stopping here on another count also keeps the index into turn below
        // within its three entries.
        ASSERT_EQ(shots.size(), 75u);
        const float turn[] = {0, 0, 25};
        for (size_t i = 0; i < shots.size(); ++i) {
            // The bullets come ring by ring, so whole division by 25 gives the ring. With draw 1,
            // bullet 51 is the second of ring 2: radius 5 + 1 + 2 = 8, at 14.4 + 25 = 39.4
            // degrees.
            const int ring = static_cast<int>(i) / 25;
            const float radius = static_cast<float>(5 + draw + ring);
            const float degrees = static_cast<float>(i % 25) * 14.4f + turn[ring];
            const float radians = degrees * 3.14159265f / 180.0f;
            // Zero degrees points straight up, hence the sine for the column and the negative
            // cosine for the row.
            const Vector offset(radius * std::sin(radians), -radius * std::cos(radians));
            expectNear(shots[i]->getPosition(), centre + offset, "bullet " + std::to_string(i));
            // The velocity is a twentieth of the offset, so wider rings fly faster: 0.25 cells a
            // step at radius 5, 0.4 at radius 8. Each ring stays a circle about the centre as it
            // grows.
            expectNear(shots[i]->getVelocity(), Vector(offset.getX() * 0.05f, offset.getY() * 0.05f),
                       "velocity " + std::to_string(i));
            EXPECT_EQ(shots[i]->getAnimation().getName(), "SimpleBullet");
            EXPECT_EQ(shots[i]->getOwner(), "Enemy");
            delete shots[i];
        }
    }
}

TEST_F(FirePatternsTest, NoShotIsLeftFlyingOutsideTheWorld) {
    // Shots made wholly outside never get an out event: each pattern at an
    // edge, and the ship's focused volley at the left edge.
    ScriptedRandom random(2);
    fireSpread(*firer(Vector(80, 5)));
    // The fan reaches four columns to the left, so its first bullets would start at columns -4 to
    // -1.
    fireFan(*firer(Vector(0, 5)));
    fireRings(Vector(40, 1), 3);
    Player* player = startGame();
    ASSERT_NE(player, nullptr);
    removeFoes();
    player->setPosition(Vector(1, 18));
    // The hitbox is an object of its own, so it is moved together with the ship.
    player->getHitbox()->setPosition(Vector(1, 18));
    game->keyDown(ks::Key::LEFTSHIFT);
    game->keyDown(ks::Key::Z);
    game->step(Player::FIRE_SLOWDOWN + 1);
    game->keyUp(ks::Key::Z);
    game->step();

    const ks::Box world = ks::WorldManager::getInstance().getBoundary();
    // Counts the shots looked at, since the loop would pass without checking anything if no bullet
    // were left.
    int inside = 0;
    for (Bullet* p_shot : bullets()) {
        // Touching the world is enough: a shot that is partly outside passes, and only one wholly
        // outside fails.
        EXPECT_TRUE(ks::boxIntersectsBox(ks::getWorldBox(p_shot), world))
            << "a shot outside the world at (" << p_shot->getPosition().getX() << ", " << p_shot->getPosition().getY()
            << ")";
        ++inside;
    }
    EXPECT_GT(inside, 0) << "the shots that start inside stay";
}

} // namespace
