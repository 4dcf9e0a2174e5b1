// What happens when a shot touches something: enemies destroyed for points,
// the boss worn down and felled, the ship grazed or hit, and shots passing
// through shots.
#include "engine/world/EventCollision.h"
#include "game/Boss.h"
#include "game/Bullet.h"
#include "game/Enemy.h"
#include "game/HeroBullet.h"
#include "game/PlayerHitbox.h"
#include "tests/game/GameTest.h"
#include "tests/support/TextAssertions.h"

#include <set>
#include <string>
#include <vector>

using shooter::Boss;
using shooter::Bullet;
using shooter::Enemy;
using shooter::HeroBullet;

namespace {

using ks::Vector;

// Makes shots meet enemies, the boss, the ship and other shots, then checks the score, lives,
// health, displays, explosions and log. Some tests step the game so that the world finds the
// contact itself; others build the collision event by hand and give it straight to the shot, which
// needs no flight. The effects on health, lives and score can be read at once after such a call,
// while a destroyed object is expected to be gone only after a step. Tests therefore note an
// object's id first and look it up by that id later.
class BulletRulesTest : public ShipAloneTest {
protected:
    static Bullet* shot(const char* owner, Vector position, Vector velocity = Vector()) {
        auto* p_shot = new Bullet(position);
        p_shot->setOwner(owner);
        p_shot->setVelocity(velocity);
        return p_shot;
    }

    // The shot's collision with the other object, as the world reports it.
    static void collide(Bullet* p_shot, ks::Object* p_other) {
        const ks::EventCollision collision(p_shot, p_other, p_shot->getPosition());
        p_shot->eventHandler(&collision);
    }

    std::vector<Vector> explosionPlaces() const {
        std::vector<Vector> places;
        // Explosions are recognised only by this type name, so any other object of that type would
        // be counted too. The places come in the list's order, which the boss test compares.
        const ks::ObjectList all = game->objectsOfType("(Undefined)");
        for (ks::ObjectListIterator it(&all); !it.isDone(); it.next())
            places.push_back(it.currentObject()->getPosition());
        return places;
    }

    // Searches by id and not by pointer, because the object may already be deleted and reading
    // through its old pointer would be undefined.
    bool exists(int id) const {
        const ks::ObjectList all = ks::WorldManager::getInstance().getAllObjects();
        for (ks::ObjectListIterator it(&all); !it.isDone(); it.next())
            if (it.currentObject()->getId() == id)
                return true;
        return false;
    }
};

TEST_F(BulletRulesTest, APlayersShotDestroysAnEnemyForAHundredPointsAndOneExplosion) {
    auto* p_enemy = new Enemy;
    p_enemy->setPosition(Vector(20, 8));
    // Going up two rows a step from row 12, the shot would be at row 8, the enemy's own, after two
    // steps. The third leaves time for both to be removed.
    auto* p_shot = new HeroBullet(Vector(20, 12));
    p_shot->setOwner("Player");
    p_shot->setVelocity(Vector(0, -2));
    const int enemy = p_enemy->getId(), bullet = p_shot->getId();

    game->step(3);
    EXPECT_FALSE(exists(enemy));
    EXPECT_FALSE(exists(bullet));
    ASSERT_EQ(explosionPlaces().size(), 1u);
    EXPECT_EQ(explosionPlaces()[0], Vector(20, 8));
    EXPECT_EQ(player->getScore(), 100);
    EXPECT_EQ(display("Score:")->getValue(), 100);
}

TEST_F(BulletRulesTest, TheTenthShotFellsABossOfAThousandAndALateOneRepeatsTheFall) {
    auto* p_boss = new Boss;
    // A boss made without arguments starts at 1000, so at 100 a shot the ninth leaves 100 and the
    // tenth 0.
    ASSERT_EQ(p_boss->getHealth(), 1000);
    p_boss->setPosition(Vector(30, 8));
    // No enemy manager brings in the boss here, so the test makes the "Boss:" display itself; the
    // hits must lower its value along with the health.
    auto* p_view = new ks::ViewObject;
    p_view->setViewString("Boss:");
    p_view->setValue(1000);

    for (int n = 1; n <= 9; ++n) {
        collide(shot("Player", Vector(30, 9)), p_boss);
        EXPECT_EQ(p_boss->getHealth(), 1000 - 100 * n);
        EXPECT_EQ(p_view->getValue(), 1000 - 100 * n);
    }
    EXPECT_TRUE(explosionPlaces().empty());
    EXPECT_EQ(env.readLog().find("Boss health depleted!"), std::string::npos);

    collide(shot("Player", Vector(30, 9)), p_boss);
    EXPECT_EQ(p_boss->getHealth(), 0);
    EXPECT_EQ(p_view->getValue(), 0);
    // Nine explosions: one at the boss's position, then eight around it, clockwise from straight
    // above. They lie 2 rows above and below, 5 columns to each side and 3 by 3 on the diagonals.
    const std::vector<Vector> expected = {{30, 8},  {30, 6},  {33, 5}, {35, 8}, {33, 11},
                                          {30, 10}, {27, 11}, {25, 8}, {27, 5}};
    EXPECT_EQ(explosionPlaces(), expected);
    EXPECT_EQ(kstest::occurrences(env.readLog(), "Boss health depleted!"), 1);

    // Another shot in the same step finds the health at 0 and falls again.
    collide(shot("Player", Vector(30, 9)), p_boss);
    EXPECT_EQ(p_boss->getHealth(), 0);
    // The boss is still in the world until the next step, so the late shot adds a second set of
    // nine: 18 in all.
    EXPECT_EQ(explosionPlaces().size(), 18u);
    EXPECT_EQ(kstest::occurrences(env.readLog(), "Boss health depleted!"), 2);

    const int boss = p_boss->getId();
    game->step();
    EXPECT_FALSE(exists(boss));
    EXPECT_EQ(game->countOf("Bullet"), 0) << "every shot that touched the boss is gone";
}

TEST_F(BulletRulesTest, AnEnemyShotOverTheShipGrazesOnceAndMissesTheHitbox) {
    // Falling past the ship two columns left of its centre: over its
    // sprite for several steps, never on the hitbox.
    Bullet* p_shot = shot("Enemy", Vector(38, 14), Vector(0, 0.25f));
    // At 0.25 rows a step the shot falls 7.5 rows, from row 14 to 21.5. It must still exist then,
    // as its pointer is read below.
    game->step(30);
    EXPECT_TRUE(p_shot->isGrazed());
    // A graze is worth 25 points, so counting it on a second step of the overlap would give 50.
    EXPECT_EQ(player->getScore(), 25);
    EXPECT_EQ(display("Score:")->getValue(), 25);
    EXPECT_EQ(player->getLives(), 3);
}

TEST_F(BulletRulesTest, AnEnemyShotOnTheHitboxCostsALifeAndIsGoneAndWhileInvulnerableOnlyGoes) {
    Bullet* p_first = shot("Enemy", player->getPosition());
    const int first = p_first->getId();
    collide(p_first, player->getHitbox());
    EXPECT_EQ(player->getLives(), 2);
    // A hit also takes 25 points, and from a score of 0 that goes below zero.
    EXPECT_EQ(player->getScore(), -25);

    // No step passes between the two hits, so the ship must become invulnerable while the first
    // collision is being handled.
    Bullet* p_second = shot("Enemy", player->getPosition());
    const int second = p_second->getId();
    collide(p_second, player->getHitbox());
    EXPECT_EQ(player->getLives(), 2);
    EXPECT_EQ(player->getScore(), -25);

    game->step();
    EXPECT_FALSE(exists(first));
    EXPECT_FALSE(exists(second));
}

TEST_F(BulletRulesTest, ShotsNeverAffectShotsAndTheShipsOwnShotsNeverHurtIt) {
    struct Case {
        const char* owner;
        const char* other_owner; // null: the other object is the ship's hitbox or the ship
        const char* other_part;
    };
    // Each row fills either other_owner or other_part. The label and the choice below look at
    // other_owner first and use other_part when it is null, so one of the two must be set.
    const Case cases[] = {{"Player", "Enemy", nullptr},  {"Enemy", "Player", nullptr},  {"Enemy", "Enemy", nullptr},
                          {"Player", "Player", nullptr}, {"Player", nullptr, "hitbox"}, {"Player", nullptr, "ship"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.owner) + " against " + (c.other_owner ? c.other_owner : c.other_part));
        Bullet* p_shot = shot(c.owner, Vector(10, 10));
        ks::Object* p_other = c.other_owner                         ? shot(c.other_owner, Vector(10, 10))
                              : std::string(c.other_part) == "ship" ? static_cast<ks::Object*>(player)
                                                                    : player->getHitbox();
        const int a = p_shot->getId(), b = p_other->getId();
        collide(p_shot, p_other);
        // Between two shots the event is delivered both ways, since either of them could be the
        // one that reacts.
        if (c.other_owner)
            collide(static_cast<Bullet*>(p_other), p_shot);
        game->step();
        EXPECT_TRUE(exists(a));
        EXPECT_TRUE(exists(b));
        EXPECT_FALSE(p_shot->isGrazed());
        EXPECT_EQ(player->getScore(), 0);
        EXPECT_EQ(player->getLives(), 3);
        // Clears the shots away before the next row. The ship and its hitbox serve several rows
        // and must stay, so the other object is deleted only when it is a shot.
        delete p_shot;
        if (c.other_owner)
            delete p_other;
    }
    EXPECT_TRUE(explosionPlaces().empty());
}

// Everything of the game in one place: a shot meets only the objects one of
// its rules may concern, never another shot nor the side that fired it.
// Enemy shots still meet enemies: new enemies are placed where they meet
// nothing, and enemy shots count there as they always did.
TEST_F(BulletRulesTest, AShotMeetsWhatItsRulesConcernAndNeverAnotherShot) {
    // Everything stands on the ship's own position, so that what meets what depends on the kinds
    // of object and not on where they are.
    const Vector here = player->getPosition();
    auto* p_enemy = new Enemy;
    p_enemy->setPosition(here);
    auto* p_boss = new Boss;
    p_boss->setPosition(here);
    auto* p_hero_shot = new HeroBullet(here);
    p_hero_shot->setOwner("Player");
    shot("Player", here);
    shot("Enemy", here);

    // Asks what the object would meet if it were at the ship's position, wherever it really
    // stands. A multiset ignores the order of the answers but keeps repeats, so two shots show as
    // two entries.
    auto typesMet = [&](const ks::Object* p_o) {
        std::multiset<std::string> types;
        const ks::ObjectList met = ks::WorldManager::getInstance().getCollisions(p_o, here);
        for (ks::ObjectListIterator it(&met); !it.isDone(); it.next())
            types.insert(it.currentObject()->getType());
        return types;
    };
    using Types = std::multiset<std::string>;
    EXPECT_EQ(typesMet(shot("Player", Vector())), (Types{"Enemy", "Boss"}));
    EXPECT_EQ(typesMet(p_hero_shot), (Types{"Enemy", "Boss"}));
    // An enemy's shot leaves out the boss but not the other enemies.
    EXPECT_EQ(typesMet(shot("Enemy", Vector())), (Types{"Player", "PlayerHitbox", "Enemy"}));
    // The two Bullets are the ones made at the ship's position above. The shots made for the
    // questions before this one stand at Vector(), away from the ship, and so do not count.
    EXPECT_EQ(typesMet(p_enemy), (Types{"Player", "PlayerHitbox", "Boss", "HeroBullet", "Bullet", "Bullet"}));
}

} // namespace
