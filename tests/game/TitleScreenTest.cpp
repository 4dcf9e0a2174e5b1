// The game's set-up and its title screen: the assets it loads, the keys the
// title screen answers, and the game it starts.
#include "engine/app/GameManager.h"
#include "engine/presentation/ResourceManager.h"
#include "game/GameStart.h"
#include "tests/game/GameTest.h"

using shooter::GameStart;
using shooter::Player;

namespace {

using ks::Key;

// Checks the title screen as the state a game starts from and returns to: the GameStart object
// stays in the world, inactive while a game runs and active again once the end screen is gone. Key
// presses take effect when the game steps, so the tests step before they look at object counts,
// displays or the log. What Q does depends on that state: it ends the program from the title
// screen, but only the game while one is running.
class TitleScreenTest : public GameTest {
protected:
    GameStart* title() const { return game->find<GameStart>("GameStart"); }
};

TEST_F(TitleScreenTest, SetUpLoadsEveryAssetAndShowsTheTitleScreen) {
    ks::ResourceManager& resources = ks::ResourceManager::getInstance();
    for (const char* sprite : {"player", "enemy", "boss", "bullet", "herobullet", "explosion", "gamestart", "gameover",
                               "circleflashbullet", "PlayerHitbox", "Star", "SimpleBullet"})
        EXPECT_NE(resources.getSprite(sprite), nullptr) << sprite;
    for (const char* sound : {"fire", "enemyhit", "playerhit", "bomb", "bossdown"})
        EXPECT_NE(resources.getSound(sound), nullptr) << sound;
    EXPECT_NE(resources.getMusic("music"), nullptr);

    ASSERT_EQ(game->countOf("GameStart"), 1);
    GameStart* p_title = title();
    ASSERT_NE(p_title, nullptr);
    EXPECT_TRUE(p_title->isActive());
    EXPECT_EQ(p_title->getAnimation().getName(), "gamestart");
    EXPECT_EQ(p_title->getPosition(), ks::Vector(40, 12));
    EXPECT_EQ(p_title->getSolidness(), ks::SPECTRAL);
    EXPECT_EQ(p_title->getAltitude(), 4);
}

TEST_F(TitleScreenTest, PStartsExactlyOneGameWithItsDisplay) {
    // P stays down for all five steps, so a title screen that answered the held key again would
    // add a second player.
    game->keyDown(Key::P);
    game->step(5);
    EXPECT_EQ(game->countOf("Player"), 1);
    EXPECT_EQ(game->countOf("PlayerHitbox"), 1);
    EXPECT_FALSE(title()->isActive());

    struct Row {
        const char* label;
        ks::ViewObjectLocation location;
        ks::Color color;
        int value;
    };
    const Row rows[] = {
        {"Lives:", ks::TOP_LEFT, ks::WHITE, 3},
        {"Bombs:", ks::TOP_CENTER, ks::YELLOW, 3},
        {"Score:", ks::TOP_RIGHT, ks::YELLOW, 0},
    };
    // The total rules out a fourth display, which the look-ups by label below would miss.
    EXPECT_EQ(game->countOf("ViewObject"), 3);
    for (const Row& row : rows) {
        const ks::ViewObject* p_view = display(row.label);
        ASSERT_NE(p_view, nullptr) << row.label;
        EXPECT_EQ(p_view->getLocation(), row.location) << row.label;
        EXPECT_EQ(p_view->getColor(), row.color) << row.label;
        EXPECT_EQ(p_view->getValue(), row.value) << row.label;
        EXPECT_TRUE(p_view->getBorder());
        EXPECT_TRUE(p_view->getDrawValue());
    }

    const std::string log = env.readLog();
    // The log must show the player's creation first and the title's deactivation after it. The
    // assertion has to stop the test on npos, because npos + 1 wraps to 0 and the last search
    // would then start from the beginning.
    const size_t created = log.find("New player created.");
    ASSERT_NE(created, std::string::npos);
    EXPECT_NE(log.find("GameStart set to inactive.", created), std::string::npos);
    EXPECT_EQ(log.find("New player created.", created + 1), std::string::npos);
}

TEST_F(TitleScreenTest, QOnTheTitleScreenEndsTheProgramAndOtherKeysDoNothing) {
    // Each key is tried both as a tap and held over two steps, then released so that it can't mix
    // with the next one.
    for (Key key : {Key::SPACE, Key::RETURN, Key::ESCAPE, Key::Z, Key::X, Key::A, Key::O, Key::NUM1}) {
        game->tap(key);
        game->keyDown(key);
        game->step(2);
        game->keyUp(key);
        game->step();
    }
    EXPECT_TRUE(title()->isActive());
    EXPECT_EQ(game->countOf("Player"), 0);
    EXPECT_FALSE(ks::GameManager::getInstance().getGameOver());

    game->tap(Key::Q);
    game->step();
    EXPECT_TRUE(ks::GameManager::getInstance().getGameOver());
}

TEST_F(TitleScreenTest, QDuringAGameEndsOnlyTheGame) {
    startGame();
    game->tap(Key::Q);
    game->step();
    EXPECT_FALSE(ks::GameManager::getInstance().getGameOver());
    EXPECT_EQ(game->countOf("Player"), 0);
    EXPECT_EQ(game->countOf("GameOver"), 1);
}

TEST_F(TitleScreenTest, AfterAGameOverPStartsAFreshGame) {
    Player* p_player = startGame();
    ASSERT_NE(p_player, nullptr);
    // The hit and the bomb key come before Q, so lives or bombs carried over into the next game
    // would differ from the 3 expected below.
    p_player->hit(true);
    game->tap(Key::X);
    game->step();
    game->tap(Key::Q);
    // One step handles Q and brings up the end screen, which lives for 60 more: 1 + 60 = 61.
    game->step(61);
    ASSERT_EQ(game->countOf("GameOver"), 0);
    ASSERT_TRUE(title()->isActive());
    EXPECT_EQ(game->countOf("ViewObject"), 0);

    Player* p_fresh = startGame();
    ASSERT_NE(p_fresh, nullptr);
    EXPECT_EQ(p_fresh->getLives(), 3);
    EXPECT_EQ(p_fresh->getBombs(), 3);
    EXPECT_EQ(p_fresh->getScore(), 0);
    EXPECT_EQ(display("Lives:")->getValue(), 3);
    EXPECT_EQ(display("Bombs:")->getValue(), 3);
    EXPECT_EQ(display("Score:")->getValue(), 0);
    EXPECT_EQ(game->countOf("ViewObject"), 3);
}

} // namespace
