// The player's ship driven by keyboard events, step by step: where it starts,
// how it moves and stops at the edges, its volleys, hits, lives, score and
// bombs.
#include "engine/presentation/DisplayManager.h"
#include "game/Bullet.h"
#include "game/GameOver.h"
#include "game/PlayerHitbox.h"
#include "tests/game/GameTest.h"

#include <tuple>
#include <vector>

using shooter::Bullet;
using shooter::GameOver;
using shooter::Player;
using shooter::PlayerHitbox;

namespace {

using ks::Key;
using ks::Vector;

// The default window shows 80 x 24 cells of 12.8 x 32 pixels: the ship
// moves 1.92 cells sideways and 1.6 cells up or down per step.
const float SIDEWAYS = 1.92f;
const float UPRIGHT = 1.6f;
const Vector START(40, 18);

void expectNear(Vector actual, Vector expected) {
    EXPECT_NEAR(actual.getX(), expected.getX(), 1e-3) << "x";
    EXPECT_NEAR(actual.getY(), expected.getY(), 1e-3) << "y";
}

class PlayerTest : public ShipAloneTest {
protected:
    // Puts the ship and its hitbox at the position without moving them.
    void place(Vector position) {
        player->setPosition(position);
        player->getHitbox()->setPosition(position);
    }

    // Holds the key for the steps, then lets it go.
    void hold(Key key, int steps) {
        game->keyDown(key);
        game->step(steps);
        game->keyUp(key);
        game->step();
    }

    // Lets the invulnerability after a hit run out.
    void waitOutInvulnerability() { game->step(Player::INVULNERABLE_STEPS); }
};

TEST_F(PlayerTest, StartsInTheLowerMiddleWithItsHitboxAndStartsThereAgainAfterALostLife) {
    EXPECT_EQ(player->getPosition(), START);
    EXPECT_EQ(player->getType(), "Player");
    EXPECT_EQ(player->getSolidness(), ks::SOFT);
    EXPECT_EQ(player->getAnimation().getName(), "player");
    PlayerHitbox* p_hitbox = player->getHitbox();
    ASSERT_NE(p_hitbox, nullptr);
    EXPECT_EQ(p_hitbox->getPosition(), START);
    EXPECT_EQ(p_hitbox->getAltitude(), 3);
    EXPECT_EQ(p_hitbox->getSolidness(), ks::SOFT);
    EXPECT_EQ(p_hitbox->getAnimation().getName(), "PlayerHitbox");
    EXPECT_EQ(game->countOf("PlayerHitbox"), 1);

    hold(Key::RIGHTARROW, 3);
    hold(Key::UPARROW, 2);
    ASSERT_NE(player->getPosition(), START);
    player->hit(false);
    EXPECT_EQ(player->getLives(), 2);
    EXPECT_EQ(player->getPosition(), START);
    EXPECT_EQ(p_hitbox->getPosition(), START);
}

TEST_F(PlayerTest, MovesAFixedDistancePerStepAndHalfOfItInFocus) {
    struct Row {
        Key key;
        Vector step;
    };
    const Row rows[] = {
        {Key::RIGHTARROW, {SIDEWAYS, 0}}, {Key::D, {SIDEWAYS, 0}},       {Key::LEFTARROW, {-SIDEWAYS, 0}},
        {Key::A, {-SIDEWAYS, 0}},         {Key::UPARROW, {0, -UPRIGHT}}, {Key::W, {0, -UPRIGHT}},
        {Key::DOWNARROW, {0, UPRIGHT}},   {Key::S, {0, UPRIGHT}},
    };
    for (bool focus : {false, true}) {
        if (focus) {
            game->keyDown(Key::LEFTSHIFT);
            game->step();
            ASSERT_TRUE(player->isFocused());
        }
        const float share = focus ? 0.5f : 1.0f;
        for (const Row& row : rows) {
            SCOPED_TRACE(static_cast<int>(row.key));
            place(START);
            game->keyDown(row.key);
            game->step();
            expectNear(player->getPosition(), START + Vector(row.step.getX() * share, row.step.getY() * share));
            game->step();
            expectNear(player->getPosition(), START + Vector(row.step.getX() * share * 2, row.step.getY() * share * 2));
            EXPECT_EQ(player->getHitbox()->getPosition(), player->getPosition());
            game->keyUp(row.key);
            game->step();
        }
    }
    game->keyUp(Key::LEFTSHIFT);
    game->step();
    EXPECT_FALSE(player->isFocused());
}

TEST_F(PlayerTest, StopsShortOfEachEdgeWithoutSliding) {
    // The centre must stay strictly inside 1 < x < 80 - 2.5 and 1 < y < 24 - 1.5
    // (the ship's sprite is 5 x 3): the last step that would reach or pass a
    // limit is not taken at all.
    struct Row {
        Key key;
        Vector last;
    };
    const Row rows[] = {
        {Key::LEFTARROW, {40 - 20 * SIDEWAYS, 18}},  // 1.6; one more would be -0.32
        {Key::RIGHTARROW, {40 + 19 * SIDEWAYS, 18}}, // 76.48; one more would be 78.4
        {Key::UPARROW, {40, 18 - 10 * UPRIGHT}},     // 2.0; one more would be 0.4
        {Key::DOWNARROW, {40, 18 + 2 * UPRIGHT}},    // 21.2; one more would be 22.8
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.key));
        place(START);
        hold(row.key, 30);
        expectNear(player->getPosition(), row.last);
        EXPECT_EQ(player->getHitbox()->getPosition(), player->getPosition());
    }

    // A step that would land exactly on a limit is refused too.
    const float dx = 0.15f * ks::cellWidth();
    const float dy = 0.15f * (ks::cellHeight() / 3.0f);
    struct Exact {
        Key key;
        Vector from;
    };
    const Exact exact[] = {
        {Key::LEFTARROW, {1.0f + dx, 10}},
        {Key::RIGHTARROW, {77.5f - dx, 10}},
        {Key::UPARROW, {40, 1.0f + dy}},
        {Key::DOWNARROW, {40, 22.5f - dy}},
    };
    for (const Exact& row : exact) {
        SCOPED_TRACE(static_cast<int>(row.key));
        place(row.from);
        hold(row.key, 1);
        EXPECT_EQ(player->getPosition(), row.from);
    }
}

TEST_F(PlayerTest, HeldFireGivesAVolleyEveryThirdStepAndNoneBeforeTheThird) {
    game->keyDown(Key::Z);
    std::set<int> centre_seen = idsOf("HeroBullet");
    std::set<int> sides_seen = idsOf("Bullet");
    std::vector<int> volley_steps;
    for (int step = 1; step <= 10; ++step) {
        game->step();
        const std::set<int> centre = idsOf("HeroBullet");
        const std::set<int> sides = idsOf("Bullet");
        int new_centre = 0, new_sides = 0;
        for (int id : centre)
            new_centre += centre_seen.insert(id).second ? 1 : 0;
        for (int id : sides)
            new_sides += sides_seen.insert(id).second ? 1 : 0;
        if (new_centre + new_sides > 0) {
            volley_steps.push_back(step);
            EXPECT_EQ(new_centre, 1) << "step " << step;
            EXPECT_EQ(new_sides, 2) << "step " << step;
        }
    }
    // The player was created in the step before Z went down, and three step
    // events pass before its first volley.
    EXPECT_EQ(volley_steps, (std::vector<int>{3, 6, 9}));
}

TEST_F(PlayerTest, SideShotsSpreadWithoutFocusAndFlyStraightBesideTheShipInFocus) {
    struct Row {
        bool focus;
        Vector left_start, right_start;
        Vector left_direction, right_direction;
    };
    const Row rows[] = {
        {false, {-1, -1}, {1, -1}, {-2.5f, -1}, {2.5f, -1}},
        {true, {-3, -1}, {3, -1}, {0, -1}, {0, -1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.focus);
        if (row.focus)
            game->keyDown(Key::LEFTSHIFT);
        else
            game->keyUp(Key::LEFTSHIFT);
        game->step(Player::FIRE_SLOWDOWN);
        const std::set<int> before = idsOf("Bullet");
        game->tap(Key::Z); // a tap gives no held event, so it fires nothing
        game->step();
        ASSERT_EQ(idsOf("Bullet"), before);

        game->keyDown(Key::Z);
        game->step();
        game->keyUp(Key::Z);

        // The newest shots, one step into their flight.
        std::vector<Bullet*> sides;
        const ks::ObjectList bullets = game->objectsOfType("Bullet");
        for (ks::ObjectListIterator it(&bullets); !it.isDone(); it.next())
            if (before.count(it.currentObject()->getId()) == 0)
                sides.push_back(dynamic_cast<Bullet*>(it.currentObject()));
        ASSERT_EQ(sides.size(), 2u);
        Bullet* p_left = sides[0]->getDirection().getX() <= sides[1]->getDirection().getX() ? sides[0] : sides[1];
        Bullet* p_right = p_left == sides[0] ? sides[1] : sides[0];
        const Vector at = player->getPosition();
        for (auto [p_shot, start, direction] : {std::tuple{p_left, row.left_start, row.left_direction},
                                                std::tuple{p_right, row.right_start, row.right_direction}}) {
            ASSERT_NE(p_shot, nullptr);
            EXPECT_EQ(p_shot->getDirection(), direction);
            EXPECT_FLOAT_EQ(p_shot->getSpeed(), 2.0f);
            // Directions are kept as given: the spread shots fly 5 across
            // and 2 up per step.
            expectNear(p_shot->getPosition(), at + start + Vector(direction.getX() * 2, direction.getY() * 2));
            EXPECT_EQ(p_shot->getOwner(), "Player");
            EXPECT_EQ(p_shot->getAltitude(), 3);
            EXPECT_EQ(p_shot->getAnimation().getName(), "circleflashbullet");
        }
    }

    // The centre shot of the last volley.
    const ks::ObjectList centre = game->objectsOfType("HeroBullet");
    ASSERT_FALSE(centre.isEmpty());
    auto* p_centre = dynamic_cast<Bullet*>(ks::ObjectListIterator(&centre).currentObject());
    ASSERT_NE(p_centre, nullptr);
    EXPECT_EQ(p_centre->getVelocity(), Vector(0, -2));
    EXPECT_EQ(p_centre->getOwner(), "Player");
    EXPECT_EQ(p_centre->getAltitude(), 3);
    EXPECT_EQ(p_centre->getAnimation().getName(), "herobullet");
}

TEST_F(PlayerTest, ShotsAreRemovedWhenTheyLeaveTheWorld) {
    game->keyDown(Key::Z);
    game->step(Player::FIRE_SLOWDOWN);
    game->keyUp(Key::Z);
    ASSERT_EQ(game->countOf("HeroBullet"), 1);
    ASSERT_EQ(game->countOf("Bullet"), 2);
    // Two cells up per step from row 18: out of the world within ten steps.
    game->step(10);
    EXPECT_EQ(game->countOf("HeroBullet"), 0);
    EXPECT_EQ(game->countOf("Bullet"), 0);
}

TEST_F(PlayerTest, BlinksWhileInvulnerableForNinetyStepsAndEndsVisible) {
    player->hit(false);
    ASSERT_EQ(player->getInvulnerable(), 90);
    for (int step = 1; step <= 90; ++step) {
        game->step();
        // Hidden on every third step, counted from the first.
        EXPECT_EQ(player->isVisible(), step % 3 != 1) << "step " << step;
        // Hits do nothing meanwhile.
        if (step < 90) {
            player->hit(true);
            EXPECT_EQ(player->getLives(), 2);
            EXPECT_EQ(player->getScore(), 0);
        }
    }
    EXPECT_EQ(player->getInvulnerable(), 0);
    EXPECT_TRUE(player->isVisible());
    game->step(5);
    EXPECT_TRUE(player->isVisible());
    player->hit(false);
    EXPECT_EQ(player->getLives(), 1);
}

TEST_F(PlayerTest, TheFourthHitEndsTheGame) {
    for (int lives = 2; lives >= 0; --lives) {
        player->hit(false);
        EXPECT_EQ(player->getLives(), lives);
        EXPECT_EQ(display("Lives:")->getValue(), lives);
        waitOutInvulnerability();
        ASSERT_EQ(game->countOf("Player"), 1);
    }
    player->hit(false);
    EXPECT_EQ(game->countOf("GameOver"), 1);
    game->step();
    EXPECT_EQ(game->countOf("Player"), 0);
    EXPECT_EQ(game->countOf("PlayerHitbox"), 0);
    EXPECT_EQ(game->countOf("GameOver"), 1);
}

TEST_F(PlayerTest, HitsAndQAfterTheFatalHitStartNoSecondGameOver) {
    for (int i = 0; i < 3; ++i) {
        player->hit(false);
        waitOutInvulnerability();
    }
    const int explosions_before = game->countOf("(Undefined)");
    player->hit(true);
    player->hit(true);
    EXPECT_EQ(game->countOf("(Undefined)"), explosions_before + 1) << "one explosion, for the fatal hit";
    EXPECT_EQ(player->getScore(), -25);
    game->tap(Key::Q);
    game->step();
    EXPECT_EQ(game->countOf("GameOver"), 1);

    // The game-over screen runs its course and the title screen is back. A
    // new game started then must not be cleared away by a late game over.
    game->step(60);
    ASSERT_EQ(game->countOf("GameOver"), 0);
    Player* p_next = startGame();
    ASSERT_NE(p_next, nullptr);
    game->step(120);
    EXPECT_EQ(game->countOf("Player"), 1);
    EXPECT_EQ(game->countOf("ViewObject"), 3);
}

TEST_F(PlayerTest, QDuringTheGameOverScreenStartsNoSecondOne) {
    // As when the boss is beaten: the game-over screen runs while the ship
    // still flies.
    ASSERT_NE(GameOver::create(), nullptr);
    game->tap(Key::Q);
    game->step();
    EXPECT_EQ(game->countOf("GameOver"), 1);
    EXPECT_EQ(GameOver::create(), nullptr);
    EXPECT_EQ(game->countOf("GameOver"), 1);
}

TEST_F(PlayerTest, PenaltyHitTakesTheScoreBelowZero) {
    player->hit(true);
    EXPECT_EQ(player->getScore(), -25);
    EXPECT_EQ(display("Score:")->getValue(), -25);
    EXPECT_EQ(display("Lives:")->getValue(), 2);
    player->setScore(10);
    waitOutInvulnerability();
    player->hit(true);
    EXPECT_EQ(display("Score:")->getValue(), -15);
}

TEST_F(PlayerTest, BombClearsEveryShotUntilNoneAreLeft) {
    for (int bombs_left = 2; bombs_left >= 0; --bombs_left) {
        game->keyDown(Key::Z);
        game->step(Player::FIRE_SLOWDOWN);
        game->keyUp(Key::Z);
        ASSERT_EQ(game->countOf("HeroBullet"), 1);
        ASSERT_EQ(game->countOf("Bullet"), 2);
        game->tap(Key::X);
        game->step();
        EXPECT_EQ(game->countOf("HeroBullet"), 0);
        EXPECT_EQ(game->countOf("Bullet"), 0);
        EXPECT_EQ(player->getBombs(), bombs_left);
        EXPECT_EQ(display("Bombs:")->getValue(), bombs_left);
    }

    // With no bomb left, X does nothing at all.
    game->keyDown(Key::Z);
    game->step(Player::FIRE_SLOWDOWN);
    game->keyUp(Key::Z);
    game->tap(Key::X);
    game->step();
    EXPECT_EQ(game->countOf("HeroBullet"), 1);
    EXPECT_EQ(game->countOf("Bullet"), 2);
    EXPECT_EQ(player->getBombs(), 0);
    EXPECT_EQ(display("Bombs:")->getValue(), 0);
}

TEST_F(PlayerTest, HitboxStaysOnTheShipWhenAHitArrivesDuringAMove) {
    // Something the hitbox runs into as it follows the ship one step right:
    // the hit puts the ship back at the start during the hitbox's move.
    ks::Object* p_enemy = new ks::Object;
    p_enemy->setType("Enemy");
    p_enemy->setPosition(START + Vector(SIDEWAYS, 0));
    game->keyDown(Key::RIGHTARROW);
    game->step();
    EXPECT_EQ(player->getLives(), 2);
    EXPECT_EQ(player->getPosition(), START);
    EXPECT_EQ(player->getHitbox()->getPosition(), START);
}

} // namespace
