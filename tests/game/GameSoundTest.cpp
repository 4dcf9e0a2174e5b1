// A whole game as a listener hears it, through OpenAL Soft's wave-file
// driver: a second of the title screen, then a bot plays at the game's own
// pace through the enemy waves, with its three bombs and a few hits, to the
// boss and its fall. Every sound effect and the music meet in that mix, and
// no sample of it may reach full scale.
#include "engine/core/LogManager.h"
#include "game/Bullet.h"
#include "game/EnemyManager.h"
#include "tests/game/Bot.h"
#include "tests/support/GameDriver.h"
#include "tests/support/TextAssertions.h"
#include "tests/support/WaveDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>

using shooter::Bullet;
using shooter::EnemyManager;
using shooter::Player;

namespace {

using Clock = std::chrono::steady_clock;

// Runs the game's steps at its default frame time, so that the sounds
// overlap as they do in play.
class PacedSteps {
public:
    explicit PacedSteps(kstest::GameDriver& game) : m_game(game) {}

    void step() {
        m_next += std::chrono::milliseconds(33);
        std::this_thread::sleep_until(m_next);
        m_game.step();
    }

private:
    kstest::GameDriver& m_game;
    Clock::time_point m_next = Clock::now();
};

// Steers the ship into the path of the lowest enemy shot above it.
void seekShot(kstest::GameDriver& game, const Player& player) {
    const ks::Vector ship = player.getPosition();
    float target = ship.getX(), lowest = -1.0f;
    const ks::ObjectList shots = game.objectsOfType("Bullet");
    for (ks::ObjectListIterator it(&shots); !it.isDone(); it.next()) {
        const auto* p_shot = dynamic_cast<const Bullet*>(it.currentObject());
        const ks::Vector at = it.currentObject()->getPosition();
        if (p_shot && p_shot->getOwner() == "Enemy" && at.getY() < ship.getY() && at.getY() > lowest) {
            lowest = at.getY();
            target = at.getX();
        }
    }
    const float dx = target - ship.getX();
    dx < -1.0f ? game.keyDown(ks::Key::LEFTARROW) : game.keyUp(ks::Key::LEFTARROW);
    dx > 1.0f ? game.keyDown(ks::Key::RIGHTARROW) : game.keyUp(ks::Key::RIGHTARROW);
}

double decibels(int peak) { return 20.0 * std::log10(peak / 32768.0); }

TEST(GameSoundTest, APlayedGameStaysBelowFullScale) {
    kstest::TestEnvironment env;
    kstest::WaveDriver driver(env);
    kstest::GameDriver game(env);
    PacedSteps paced(game);

    for (int i = 0; i < 30; ++i)
        paced.step();
    const kstest::Recording title = driver.recording();

    game.tap(ks::Key::P);
    paced.step();
    Player* p_player = game.find<Player>("Player");
    ASSERT_NE(p_player, nullptr);
    // A boss that falls after about fifty hits, so the session stays short.
    game.find<EnemyManager>("EnemyManager")->setBossHealth(5000);

    // The bot plays; now and then it drops a bomb, and twice it seeks an
    // enemy shot until one hits the ship.
    kstest::Bot bot(game);
    const int bomb_steps[] = {300, 1000, 1800};
    const int seek_steps[] = {500, 1300};
    int steps = 0, lives_before_seeking = p_player->getLives();
    bool seeking = false;
    for (; steps < 4000 && game.countOf("GameOver") == 0; ++steps) {
        p_player = game.find<Player>("Player");
        ASSERT_NE(p_player, nullptr) << "the ship was lost on step " << steps;
        if (std::find(std::begin(seek_steps), std::end(seek_steps), steps) != std::end(seek_steps)) {
            seeking = true;
            lives_before_seeking = p_player->getLives();
        }
        seeking = seeking && p_player->getLives() == lives_before_seeking;
        seeking ? seekShot(game, *p_player) : bot.decide(*p_player);
        if (std::find(std::begin(bomb_steps), std::end(bomb_steps), steps) != std::end(bomb_steps))
            game.tap(ks::Key::X);
        paced.step();
    }
    const int lives = p_player->getLives();
    const int bombs = p_player->getBombs();
    // The game-over screen, the title again and the last echoes of the boss.
    bot.stop();
    for (int i = 0; i < 150; ++i)
        paced.step();
    const kstest::Recording heard = driver.recording();
    kstest::WaveDriver::keep(heard, "played-game");

    EXPECT_EQ(bombs, 0);
    EXPECT_EQ(lives, 1) << "the ship was not hit twice";
    EXPECT_TRUE(kstest::contains(env.readLog(), "Boss health depleted!")) << "the boss did not fall";
    ASSERT_GT(title.seconds(), 0.5);
    EXPECT_TRUE(title.silentBetween(0.0, title.seconds())) << "the title screen was not silent";
    std::cout << "Heard " << heard.seconds() << " s over " << steps << " steps of play (" << 3 - lives
              << " hits): peak " << heard.peak() << " (" << decibels(heard.peak()) << " dBFS), "
              << heard.fullScaleSamples() << " samples at full scale.\n";
    ASSERT_GT(heard.seconds(), steps * 0.033 * 0.9) << "the session was not recorded whole";
    // Loud enough to show that the game's sound was really there.
    EXPECT_GT(heard.peak(), 32768 / 8);
    EXPECT_EQ(heard.fullScaleSamples(), 0);
    EXPECT_LT(heard.peak(), 32767);
}

} // namespace
