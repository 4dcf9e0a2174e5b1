// Pausing a game: P or Escape pause and resume, losing the window's focus
// pauses, and the game stands still meanwhile; Q still ends it.
#include "engine/app/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/io/EventFocus.h"
#include "engine/io/InputManager.h"
#include "game/EnemyManager.h"
#include "game/GameStart.h"
#include "game/PauseScreen.h"
#include "tests/game/GameTest.h"
#include "tests/support/TextAssertions.h"

#include <map>

using shooter::EnemyManager;
using shooter::GameStart;
using shooter::PauseScreen;
using shooter::Player;

namespace {

using ks::Key;
using ks::Vector;

// Where every object of the world is, and how many steps the enemy manager
// has counted: what must not change while the game is paused.
struct Snapshot {
    std::map<int, Vector> positions;
    int enemy_steps = 0;
    int score = 0;
    bool operator==(const Snapshot& o) const {
        return positions == o.positions && enemy_steps == o.enemy_steps && score == o.score;
    }
};

class GamePauseTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        player = startGame();
        ASSERT_NE(player, nullptr);
    }

    bool paused() const { return ks::GameManager::getInstance().isPaused(); }
    PauseScreen* pauseScreen() const { return game->find<PauseScreen>("PauseScreen"); }

    // The window losing (or getting) the focus, as the input manager reports
    // it, before the next step.
    void focus(bool has_focus) const {
        const ks::EventFocus event(has_focus);
        ks::InputManager::getInstance().onEvent(&event);
    }

    Snapshot snapshot() const {
        Snapshot shot;
        const ks::ObjectList everything = ks::WorldManager::getInstance().getAllObjects(true);
        for (ks::ObjectListIterator it(&everything); !it.isDone(); it.next())
            shot.positions[it.currentObject()->getId()] = it.currentObject()->getPosition();
        shot.enemy_steps = game->find<EnemyManager>("EnemyManager")->getStepCount();
        shot.score = player->getScore();
        return shot;
    }

    Player* player = nullptr;
};

TEST_F(GamePauseTest, POrEscapeHoldsTheGameWithItsMusicAndShowsPausedUntilPressedAgain) {
    for (Key key : {Key::P, Key::ESCAPE}) {
        SCOPED_TRACE(static_cast<int>(key));
        game->step(150); // enemies and their shots on the way
        ks::LogManager::getInstance().setLogLevel(5);
        ASSERT_FALSE(pauseScreen()->isVisible());

        game->tap(key);
        game->step();
        EXPECT_TRUE(paused());
        const Snapshot held = snapshot();
        EXPECT_GT(held.positions.size(), 8u);
        // The ship neither moves, fires nor bombs while paused.
        for (Key busy : {Key::LEFTARROW, Key::Z})
            game->keyDown(busy);
        game->tap(Key::X);
        game->step(60);
        EXPECT_TRUE(snapshot() == held);
        EXPECT_EQ(player->getBombs(), 3);
        const PauseScreen* p_pause = pauseScreen();
        EXPECT_TRUE(p_pause->isVisible());
        EXPECT_EQ(p_pause->getViewString(), "PAUSED");
        EXPECT_EQ(p_pause->getLocation(), ks::CENTER_CENTER);
        EXPECT_FALSE(p_pause->getDrawValue());
        for (Key busy : {Key::LEFTARROW, Key::Z})
            game->keyUp(busy);

        game->tap(key);
        game->step();
        EXPECT_FALSE(paused());
        EXPECT_FALSE(pauseScreen()->isVisible());
        EXPECT_EQ(snapshot().enemy_steps, held.enemy_steps + 1) << "the game went on from where it stopped";

        const std::string log = env.readLog();
        EXPECT_TRUE(kstest::containsInOrder(log, "Music::pause(): Pausing music.\n", "Game paused.\n"));
        EXPECT_TRUE(kstest::containsInOrder(log, "Game paused.\n", "Music::play(): Playing music.\n"));
        EXPECT_TRUE(kstest::containsInOrder(log, "Music::play(): Playing music.\n", "Game resumed.\n"));
        ks::LogManager::getInstance().setLogLevel(1);
    }
}

TEST_F(GamePauseTest, LosingTheFocusPausesAndItsReturnDoesNot) {
    game->step(100);
    focus(false);
    game->step();
    EXPECT_TRUE(paused());
    const Snapshot held = snapshot();
    focus(true);
    game->step(30);
    EXPECT_TRUE(paused()) << "the focus's return resumed the game";
    EXPECT_TRUE(snapshot() == held);
    // A second loss changes nothing; the key resumes.
    focus(false);
    game->tap(Key::P);
    game->step();
    EXPECT_FALSE(paused());
}

TEST_F(GamePauseTest, QEndsAPausedGameAsAlwaysAndNothingPausesTheGameOverOrTitleScreens) {
    game->step(50);
    game->tap(Key::ESCAPE);
    game->step();
    ASSERT_TRUE(paused());

    game->tap(Key::Q);
    game->step();
    EXPECT_FALSE(paused());
    EXPECT_EQ(game->countOf("Player"), 0);
    ASSERT_EQ(game->countOf("GameOver"), 1);

    // The game-over screen runs its course whatever is pressed.
    game->tap(Key::P);
    focus(false);
    game->step();
    EXPECT_FALSE(paused());
    game->tap(Key::ESCAPE);
    for (int steps = 0; game->countOf("GameOver") > 0 && steps < 100; ++steps)
        game->step();
    EXPECT_FALSE(paused());
    EXPECT_EQ(game->countOf("GameOver"), 0);
    EXPECT_EQ(game->countOf("PauseScreen"), 0);
    ASSERT_TRUE(game->find<GameStart>("GameStart")->isActive());

    // The title screen neither: Escape and a lost focus leave it waiting.
    game->tap(Key::ESCAPE);
    focus(false);
    game->step(3);
    EXPECT_FALSE(paused());
    EXPECT_TRUE(game->find<GameStart>("GameStart")->isActive());
    // The next game brings its own pause.
    ASSERT_NE(startGame(), nullptr);
    EXPECT_EQ(game->countOf("PauseScreen"), 1);
    EXPECT_FALSE(paused());
}

} // namespace
