// How a game ends: explosions that expire, the game-over screen's time and
// its clean-up, and the game running without any of its asset files.
#include "game/GameOver.h"
#include "engine/core/LogManager.h"
#include "engine/presentation/ResourceManager.h"
#include "engine/world/EventView.h"
#include "game/Bullet.h"
#include "game/Explosion.h"
#include "game/GameStart.h"
#include "game/HeroBullet.h"
#include "tests/game/GameTest.h"

using shooter::Bullet;
using shooter::Explosion;
using shooter::GameOver;
using shooter::GameStart;
using shooter::HeroBullet;
using shooter::Player;

namespace {

using ks::Key;
using ks::Vector;

// Steps until no object of the type is left, at most limit; the count.
int stepsUntilGone(kstest::GameDriver& game, const std::string& type, int limit) {
    // Counts after each step, so an object gone in the first step gives 1, and so does a type that
    // was never there. The -1 at the end means the limit ran out.
    for (int steps = 1; steps <= limit; ++steps) {
        game.step();
        if (game.countOf(type) == 0)
            return steps;
    }
    return -1;
}

// Gives a bare object only the type name, without the behaviour of the class that normally bears
// it. The world counts it from its creation, so callers may drop the pointer.
ks::Object* objectOfType(const std::string& type, Vector position) {
    ks::Object* p_o = new ks::Object;
    p_o->setType(type);
    p_o->setPosition(position);
    return p_o;
}

using GameOverTest = GameTest;

// The lifetime follows from the sprite: 8 frames at a slowdown of 1 make 8 steps. The sprite's own
// numbers are asserted first, so changed art fails there and not at the step count.
TEST_F(GameOverTest, ExplosionLastsOneStepPerFrame) {
    const ks::Sprite* p_sprite = ks::ResourceManager::getInstance().getSprite("explosion");
    ASSERT_NE(p_sprite, nullptr);
    ASSERT_EQ(p_sprite->getFrameCount(), 8);
    ASSERT_EQ(p_sprite->getSlowdown(), 1);

    Explosion* p_explosion = new Explosion;
    p_explosion->setPosition(Vector(20, 10));
    EXPECT_EQ(p_explosion->getSolidness(), ks::SPECTRAL);
    EXPECT_EQ(p_explosion->getType(), "(Undefined)");
    // The explosion has no type of its own, so this works only while nothing else in the world is
    // untyped; another such object would keep the count above 0 and give -1.
    EXPECT_EQ(stepsUntilGone(*game, "(Undefined)", 20), 8);
}

TEST_F(GameOverTest, GameOverScreenLastsOneRunOfItsAnimation) {
    const ks::Sprite* p_sprite = ks::ResourceManager::getInstance().getSprite("gameover");
    ASSERT_NE(p_sprite, nullptr);
    ASSERT_EQ(p_sprite->getFrameCount(), 10);
    ASSERT_EQ(p_sprite->getSlowdown(), 6);

    // The title is switched off by hand, as no game was started; otherwise finding it active at
    // the end would prove nothing.
    game->find<GameStart>("GameStart")->setActive(false);
    GameOver* p_game_over = GameOver::create();
    ASSERT_NE(p_game_over, nullptr);
    // 10 frames shown for 6 steps each make 60.
    EXPECT_EQ(p_game_over->getTimeToLive(), 60);
    EXPECT_EQ(p_game_over->getPosition(), Vector(40, 12));
    EXPECT_EQ(p_game_over->getSolidness(), ks::SPECTRAL);
    EXPECT_EQ(p_game_over->getAltitude(), 4);
    // View events are not for it.
    const ks::EventView untagged("", 5, false);
    EXPECT_EQ(p_game_over->eventHandler(&untagged), 0);
    EXPECT_EQ(p_game_over->getValue(), 0);

    EXPECT_EQ(stepsUntilGone(*game, "GameOver", 100), 60);
    EXPECT_TRUE(game->find<GameStart>("GameStart")->isActive());
}

TEST_F(GameOverTest, CleanUpRemovesTheFinishedGameAndReturnsToTheTitle) {
    ASSERT_NE(startGame(), nullptr);
    ks::LogManager::getInstance().setLogLevel(5);

    // These come on top of the enemy manager that the started game already has, so the clean-up
    // must take every object of a type, not just the first.
    for (const char* type : {"Enemy", "EnemyManager", "Boss"})
        objectOfType(type, Vector(10, 5));
    // One enemy is inactive, so that the clean-up meets both kinds.
    objectOfType("Enemy", Vector(70, 5))->setActive(false);
    objectOfType("Scenery", Vector(60, 5));
    new Bullet(Vector(5, 5));
    new HeroBullet(Vector(75, 5));
    // Shows that the display elements exist before the end, so that their count of 0 afterwards
    // means something.
    ASSERT_EQ(game->countOf("ViewObject"), 3);

    game->tap(Key::Q);
    game->step();
    ASSERT_EQ(game->countOf("GameOver"), 1);
    // The clean-up comes with the end of the game-over screen, so the counts below must wait for
    // it.
    ASSERT_NE(stepsUntilGone(*game, "GameOver", 100), -1);

    for (const char* gone : {"Enemy", "EnemyManager", "Boss", "Bullet", "Player", "PlayerHitbox", "ViewObject"})
        EXPECT_EQ(game->countOf(gone), 0) << gone;
    // What the clean-up does not name stays, even a shot of the hero's.
    for (const char* kept : {"HeroBullet", "Scenery", "GameStart"})
        EXPECT_EQ(game->countOf(kept), 1) << kept;
    EXPECT_TRUE(game->find<GameStart>("GameStart")->isActive());

    const std::string log = env.readLog();
    // Each search starts at the match before it, so the three messages must come in this order; an
    // earlier music stop does not count.
    const size_t reached = log.find("GameStart reached!");
    ASSERT_NE(reached, std::string::npos);
    const size_t active = log.find("isActive: 1", reached);
    ASSERT_NE(active, std::string::npos);
    EXPECT_NE(log.find("Music::stop(): Stopping music.", active), std::string::npos);
}

// The program started in a folder without its sprites, sounds and music.
class NoAssetsTest : public GameTest {
protected:
    // SetUp calls this, not a constructor, so the override is reached and env already exists.
    std::filesystem::path dataFolder() const override {
        const std::filesystem::path empty = env.dir() / "empty";
        std::filesystem::create_directories(empty);
        return empty;
    }
};

TEST_F(NoAssetsTest, GameStillRunsAndItsTimedObjectsGoAfterOneStep) {
    GameStart* p_title = game->find<GameStart>("GameStart");
    ASSERT_NE(p_title, nullptr);
    EXPECT_EQ(p_title->getAnimation().getSprite(), nullptr);
    game->step(3);

    Player* p_player = startGame();
    ASSERT_NE(p_player, nullptr);
    EXPECT_EQ(p_player->getAnimation().getSprite(), nullptr);
    game->keyDown(Key::Z);
    game->keyDown(Key::RIGHTARROW);
    game->step(Player::FIRE_SLOWDOWN);
    EXPECT_GT(game->countOf("Bullet"), 0);
    game->tap(Key::X);
    game->step();
    EXPECT_EQ(p_player->getBombs(), 2);

    // Without its sprite an explosion has no frames to show.
    p_player->hit(true);
    // The hit makes its explosion at once, so it is counted before any step and gone after one.
    EXPECT_EQ(game->countOf("(Undefined)"), 1);
    game->step();
    EXPECT_EQ(game->countOf("(Undefined)"), 0);

    // Nor has the game-over screen: the clean-up comes with the first step.
    GameOver* p_game_over = GameOver::create();
    ASSERT_NE(p_game_over, nullptr);
    // No frames give a time of 0, where the real sprite gives 60.
    EXPECT_EQ(p_game_over->getTimeToLive(), 0);
    game->step();
    EXPECT_EQ(game->countOf("GameOver"), 0);
    // From here on p_player points to a deleted object; p_title stays valid, because the title
    // outlives the clean-up.
    EXPECT_EQ(game->countOf("Player"), 0);
    EXPECT_TRUE(p_title->isActive());
    game->step(3);
}

} // namespace
