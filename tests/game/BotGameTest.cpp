// A whole game played by a simple bot from the title screen: through the
// enemy waves, past the boss's entry, to the boss's fall (its health
// lowered for the test) and back to the title screen, with nothing of the
// game left behind.
#include "game/Boss.h"
#include "game/Bullet.h"
#include "game/EnemyManager.h"
#include "tests/core/TextAssertions.h"
#include "tests/game/GameTest.h"

#include <cmath>
#include <iostream>
#include <map>

namespace {

using ks::Key;
using ks::Vector;

// What is in the world, as the number of objects of each type.
std::map<std::string, int> census() {
    std::map<std::string, int> counts;
    const ks::ObjectList all = ks::WorldManager::getInstance().getAllObjects(true);
    for (ks::ObjectListIterator it(&all); !it.isDone(); it.next())
        ++counts[it.currentObject()->getType()];
    return counts;
}

// Fires all the time, lines up under the boss or the lowest enemy, and
// steps aside from enemy shots about to reach the ship.
class Bot {
public:
    explicit Bot(kstest::GameDriver& game) : m_game(game) { m_game.keyDown(Key::Z); }

    // Chooses the keys for the next step.
    void decide(const Player& player) {
        const Vector ship = player.getPosition();
        int move = 0;
        if (const float threat = nearestThreat(ship); !std::isnan(threat))
            move = threat >= ship.getX() ? -1 : 1;
        else if (const float dx = targetX() - ship.getX(); std::abs(dx) > 1.5f)
            move = dx > 0 ? 1 : -1;
        if (move < 0 && ship.getX() < 4)
            move = 1;
        if (move > 0 && ship.getX() > 76)
            move = -1;
        hold(Key::LEFTARROW, move < 0);
        hold(Key::RIGHTARROW, move > 0);
    }

    void stop() {
        for (Key key : {Key::Z, Key::LEFTARROW, Key::RIGHTARROW})
            m_game.keyUp(key);
    }

private:
    void hold(Key key, bool down) { down ? m_game.keyDown(key) : m_game.keyUp(key); }

    // The x of an enemy shot that would come near the ship within a few
    // steps, or NaN.
    float nearestThreat(Vector ship) const {
        const ks::ObjectList shots = m_game.objectsOfType("Bullet");
        for (ks::ObjectListIterator it(&shots); !it.isDone(); it.next()) {
            auto* p_shot = dynamic_cast<Bullet*>(it.currentObject());
            if (!p_shot || p_shot->getOwner() != "Enemy")
                continue;
            for (int ahead = 0; ahead <= 5; ++ahead) {
                const Vector at(p_shot->getPosition().getX() + ahead * p_shot->getVelocity().getX(),
                                p_shot->getPosition().getY() + ahead * p_shot->getVelocity().getY());
                if (std::abs(at.getX() - ship.getX()) < 2.5f && std::abs(at.getY() - ship.getY()) < 2.0f)
                    return p_shot->getPosition().getX();
            }
        }
        return NAN;
    }

    float targetX() const {
        if (const auto* p_boss = m_game.find<Boss>("Boss"))
            return p_boss->getPosition().getX();
        float lowest_y = -1, x = 40;
        const ks::ObjectList enemies = m_game.objectsOfType("Enemy");
        for (ks::ObjectListIterator it(&enemies); !it.isDone(); it.next())
            if (it.currentObject()->getPosition().getY() > lowest_y) {
                lowest_y = it.currentObject()->getPosition().getY();
                x = it.currentObject()->getPosition().getX();
            }
        return x;
    }

    kstest::GameDriver& m_game;
};

class BotGameTest : public GameTest {};

TEST_F(BotGameTest, ABotPlaysPastTheBossToItsFallAndBackToTheTitle) {
    const std::map<std::string, int> title_screen = census();
    Player* player = startGame();
    ASSERT_NE(player, nullptr);
    auto* p_manager = game->find<EnemyManager>("EnemyManager");
    ASSERT_NE(p_manager, nullptr);
    p_manager->setBossHealth(1000);

    Bot bot(*game);
    int steps = 1;
    for (; steps < 6000 && game->countOf("GameOver") == 0; ++steps) {
        player = game->find<Player>("Player");
        ASSERT_NE(player, nullptr) << "the ship was lost on step " << steps;
        bot.decide(*player);
        game->step();
    }
    const std::string log = env.readLog();
    ASSERT_TRUE(kstest::contains(log, "New boss created."));
    ASSERT_TRUE(kstest::contains(log, "Boss health depleted!"));
    ASSERT_NE(display("YOU WON!"), nullptr) << "the game ended some other way after " << steps << " steps";
    EXPECT_GT(steps, EnemyManager::BOSS_STEP);
    EXPECT_GT(game->find<Player>("Player")->getScore(), 0);
    std::cout << "The boss fell after " << steps << " steps; the ship had "
              << game->find<Player>("Player")->getLives() << " lives left and "
              << game->find<Player>("Player")->getScore() << " points.\n";

    // The game-over screen runs, then its clean-up; the ship's last shots
    // fly out and the explosions die down.
    bot.stop();
    game->step(100);
    EXPECT_TRUE(game->find<ks::Object>("GameStart")->isActive());
    EXPECT_EQ(census(), title_screen);
}

} // namespace
