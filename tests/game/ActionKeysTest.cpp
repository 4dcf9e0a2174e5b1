// The keys the screens list, read from the game's bindings, and the focus
// key that turns the slow mode on and off.
#include "game/ActionKeys.h"
#include "engine/io/InputManager.h"
#include "game/GameActions.h"
#include "tests/game/GameTest.h"

using shooter::keysOf;

namespace {

using ks::Key;

using ActionKeysTest = GameTest;

TEST_F(ActionKeysTest, TheKeysOfAnActionAsAPlayerReadsThem) {
    ks::InputManager& input = ks::InputManager::getInstance();
    input.declareAction("three_keys", {Key::C, Key::SPACE, ks::Control::gamepadButton(2), Key::RETURN});
    input.declareAction("pad_only", {ks::Control::gamepadButton(2)});
    const std::pair<const char*, const char*> rows[] = {
        {"pause", "P or Esc"},
        {"quit", "Q"},
        {"slow", "Shift"},
        {"fire", "Z or ,"},
        {"three_keys", "C, Space or Enter"},
        {"pad_only", "none"},
        {"no_such_action", "none"},
    };
    for (const auto& [action, keys] : rows)
        EXPECT_EQ(keysOf(action), keys) << action;
}

using FocusToggleTest = ShipAloneTest;

TEST_F(FocusToggleTest, FTurnsTheSlowModeOnAndOff) {
    ASSERT_FALSE(player->isFocused());
    game->tap(Key::F);
    game->step();
    EXPECT_TRUE(player->isFocused());
    // Held, it changes nothing more.
    game->keyDown(Key::F);
    game->step(5);
    EXPECT_FALSE(player->isFocused());
    game->keyUp(Key::F);
    game->step(5);
    EXPECT_FALSE(player->isFocused());
}

} // namespace
