// A whole game played by a simple bot from the title screen: through the
// enemy waves, past the boss's entry, to the boss's fall (its health
// lowered for the test) and back to the title screen, with nothing of the
// game left behind.
#include "game/EnemyManager.h"
#include "game/GameOver.h"
#include "tests/game/Bot.h"
#include "tests/game/GameTest.h"
#include "tests/support/TextAssertions.h"

#include <iostream>
#include <map>

using shooter::EnemyManager;
using shooter::GameOver;
using shooter::Player;
using shooter::RoundResult;

namespace {

// What is in the world, as the number of objects of each type.
std::map<std::string, int> census() {
    std::map<std::string, int> counts;
    const ks::ObjectList all = ks::WorldManager::getInstance().getAllObjects(true);
    for (ks::ObjectListIterator it(&all); !it.isDone(); it.next())
        ++counts[it.currentObject()->getType()];
    return counts;
}

class BotGameTest : public GameTest {};

TEST_F(BotGameTest, ABotPlaysPastTheBossToItsFallAndBackToTheTitle) {
    const std::map<std::string, int> title_screen = census();
    Player* player = startGame();
    ASSERT_NE(player, nullptr);
    auto* p_manager = game->find<EnemyManager>("EnemyManager");
    ASSERT_NE(p_manager, nullptr);
    p_manager->setBossHealth(1000);

    kstest::Bot bot(*game);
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
    const auto* p_end = game->find<GameOver>("GameOver");
    ASSERT_TRUE(p_end && p_end->getResult() && p_end->getResult()->outcome == RoundResult::Outcome::WON)
        << "the game ended some other way after " << steps << " steps";
    EXPECT_EQ(display("YOU WON!"), nullptr) << "the end screen keeps the small box under its banner";
    EXPECT_GT(steps, EnemyManager::BOSS_STEP);
    EXPECT_GT(game->find<Player>("Player")->getScore(), 0);
    std::cout << "The boss fell after " << steps << " steps; the ship had " << game->find<Player>("Player")->getLives()
              << " lives left and " << game->find<Player>("Player")->getScore() << " points.\n";

    // The game-over screen runs, then its clean-up; the ship's last shots
    // fly out and the explosions die down.
    bot.stop();
    game->step(100);
    EXPECT_TRUE(game->find<ks::Object>("GameStart")->isActive());
    EXPECT_EQ(census(), title_screen);
}

} // namespace
