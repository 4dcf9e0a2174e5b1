// The game's actions in a real window: keys typed into it as a person types
// them, rebound by the settings file, and a gamepad, scripted since these
// machines have none, read by the window's input as a real pad would be,
// and played back from the game's recording.
#include "engine/app/GameManager.h"
#include "engine/io/InputManager.h"
#include "engine/io/Replay.h"
#include "engine/presentation/DisplayManager.h"
#include "game/GameStart.h"
#include "tests/game/WindowGameTest.h"
#include "tests/support/ScriptedGamepads.h"
#include "tests/support/TextAssertions.h"

#include <SFML/Window/Keyboard.hpp>

#include <functional>
#include <string>
#include <vector>

using shooter::GameStart;
using shooter::Player;

namespace {

class ActionsWindowTest : public WindowGameTest {
protected:
    // The game with its own settings and the tests' seed, bound as given.
    void startWith(const std::string& settings) {
        game = std::make_unique<kstest::GameDriver>(env, dataFolder(), kstest::GameDriver::Display::Window, settings);
        sf::RenderWindow* p_window = ks::DisplayManager::getInstance().getWindow();
        ASSERT_NE(p_window, nullptr);
        ASSERT_TRUE(kstest::waitUntil([&] { return p_window->hasFocus(); })) << "the window never got the focus";
    }
    void SetUp() override {}

    // Steps the game until the condition holds, at most the steps given,
    // noting where the ship is and how many of its shots fly after each step.
    bool stepUntil(const std::function<bool()>& condition, int steps) {
        for (int i = 0; i < steps && !condition(); ++i) {
            game->step();
            if (const Player* p_player = game->find<Player>("Player"))
                ship_trace.push_back(std::to_string(p_player->getPosition().getX()) + "," +
                                     std::to_string(p_player->getPosition().getY()) + " " + std::to_string(shots()));
        }
        return condition();
    }

    // Holds the key down in the window until the game has read it held.
    static void keyDown(const std::string& name, sf::Keyboard::Key key) {
        ASSERT_TRUE(kstest::xdotool("keydown " + name));
        ASSERT_TRUE(kstest::waitUntil([key] { return sf::Keyboard::isKeyPressed(key); }));
    }
    static void keyUp(const std::string& name, sf::Keyboard::Key key) {
        ASSERT_TRUE(kstest::xdotool("keyup " + name));
        ASSERT_TRUE(kstest::waitUntil([key] { return !sf::Keyboard::isKeyPressed(key); }));
    }

    int shots() const { return game->countOf("HeroBullet"); }

    std::vector<std::string> ship_trace;
};

TEST_F(ActionsWindowTest, WithFireBoundToCPressingCFiresAndZNoLongerDoes) {
    startWith("action_fire:C,\n");
    keyDown("p", sf::Keyboard::P);
    ASSERT_TRUE(stepUntil([&] { return game->countOf("Player") == 1; }, 30)) << "P started no game";
    keyUp("p", sf::Keyboard::P);
    removeFoes();

    // Z held over as many steps as C needs to fire twice.
    keyDown("z", sf::Keyboard::Z);
    game->step(2 * Player::FIRE_SLOWDOWN + 2);
    EXPECT_EQ(shots(), 0) << "Z fired";
    keyUp("z", sf::Keyboard::Z);

    keyDown("c", sf::Keyboard::C);
    EXPECT_TRUE(stepUntil([&] { return shots() > 0; }, 2 * Player::FIRE_SLOWDOWN + 2)) << "C did not fire";
    shownFrame("fire-bound-to-c");
    keyUp("c", sf::Keyboard::C);
}

TEST_F(ActionsWindowTest, AGamepadStartsAGameMovesTheShipFiresAndQuitsAndTheGamePlaysBackTheSame) {
    startWith("");
    auto devices = std::make_unique<kstest::ScriptedGamepads>();
    kstest::ScriptedGamepads& pads = *devices;
    ks::InputManager::getInstance().setGamepadDevices(std::move(devices));
    const int A = 0, Y = 3, BACK = 6, START = 7;

    pads.connect(0);
    game->step();
    pads.press(0, START);
    ASSERT_TRUE(stepUntil([&] { return game->countOf("Player") == 1; }, 30)) << "Start started no game";
    pads.release(0, START);
    stepUntil([] { return false; }, 1);
    EXPECT_FALSE(ks::GameManager::getInstance().isPaused()) << "the Start that began the game paused it";
    Player* player = game->find<Player>("Player");
    const ks::Vector start = player->getPosition();

    // The stick pushed left, then the directional pad up.
    pads.moveAxis(0, ks::GamepadAxis::X, -100.0f);
    EXPECT_TRUE(stepUntil([&] { return player->getPosition().getX() < start.getX() - 5.0f; }, 10)) << "no move left";
    pads.moveAxis(0, ks::GamepadAxis::X, 0.0f);
    pads.moveAxis(0, ks::GamepadAxis::POV_Y, -100.0f);
    EXPECT_TRUE(stepUntil([&] { return player->getPosition().getY() < start.getY() - 3.0f; }, 10)) << "no move up";
    pads.moveAxis(0, ks::GamepadAxis::POV_Y, 0.0f);

    pads.press(0, A);
    EXPECT_TRUE(stepUntil([&] { return shots() > 0; }, 2 * Player::FIRE_SLOWDOWN + 2)) << "A did not fire";
    kstest::keepScreenshot(kstest::captureWindow(*ks::DisplayManager::getInstance().getWindow()), "gamepad-fires");
    pads.release(0, A);

    // Back ends the game, which the game keeps as its last one.
    pads.press(0, BACK);
    ASSERT_TRUE(stepUntil([&] { return game->countOf("GameOver") == 1; }, 10)) << "Back did not end the game";
    pads.release(0, BACK);
    EXPECT_TRUE(kstest::contains(env.readLog(), "GamepadWatch: gamepad 0 connected: 'Scripted pad', 11 buttons."));
    const std::filesystem::path last_game = env.dir() / "kestrune-last-game.replay";
    ASSERT_TRUE(std::filesystem::exists(last_game));
    EXPECT_TRUE(kstest::contains(kstest::readFile(last_game), " 2 0 PAD_BUTTON7\n")) << "no press of Start recorded";

    // Back on the title, Y plays the last game back from its recording, the
    // pad's events with it: the ship flies and fires step for step as it
    // did, and the game ends with the same score and lives. (The world's
    // checksum differs in a second game of one run, its objects' ids being
    // others.)
    const GameStart* p_title = game->find<GameStart>("GameStart");
    ASSERT_TRUE(stepUntil([&] { return p_title->isActive(); }, 150)) << "the title did not come back";
    const std::vector<std::string> live = ship_trace;
    ship_trace.clear();
    ks::Replay& replay = ks::Replay::getInstance();
    pads.press(0, Y);
    ASSERT_TRUE(stepUntil([&] { return replay.getMode() == ks::Replay::PLAYING; }, 5)) << "Y played nothing back";
    pads.release(0, Y);
    ASSERT_TRUE(stepUntil([&] { return replay.getMode() == ks::Replay::OFF; }, replay.getRecording().steps + 5));
    EXPECT_EQ(ship_trace, live);
    EXPECT_GT(live.size(), 5u);
    EXPECT_TRUE(kstest::contains(replay.getDifference(), "recorded world")) << replay.getDifference();
    EXPECT_EQ(replay.getMatchedFacts(), 2) << "score and lives";
}

} // namespace
