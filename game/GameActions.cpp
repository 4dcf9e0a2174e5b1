#include "game/GameActions.h"

#include "engine/io/InputManager.h"

namespace shooter {

namespace {

using ks::Control;
using ks::GamepadAxis;
using ks::Key;

// Buttons as most pads number them on Linux (the Xbox layout): A, B, Y, the
// shoulder buttons, Back and Start.
const Control PAD_A = Control::gamepadButton(0);
const Control PAD_B = Control::gamepadButton(1);
const Control PAD_Y = Control::gamepadButton(3);
const Control PAD_LEFT_SHOULDER = Control::gamepadButton(4);
const Control PAD_RIGHT_SHOULDER = Control::gamepadButton(5);
const Control PAD_BACK = Control::gamepadButton(6);
const Control PAD_START = Control::gamepadButton(7);

Control pushed(GamepadAxis axis, int direction) { return Control::gamepadAxis(axis, direction); }

} // namespace

const std::vector<ActionBinding>& gameActions() {
    // Made at the first use: the action names are inline variables of a header.
    static const std::vector<ActionBinding> ACTIONS = {
        {LEFT_ACTION, {Key::LEFTARROW, Key::A, pushed(GamepadAxis::X, -1), pushed(GamepadAxis::POV_X, -1)}},
        {RIGHT_ACTION, {Key::RIGHTARROW, Key::D, pushed(GamepadAxis::X, 1), pushed(GamepadAxis::POV_X, 1)}},
        {UP_ACTION, {Key::UPARROW, Key::W, pushed(GamepadAxis::Y, -1), pushed(GamepadAxis::POV_Y, -1)}},
        {DOWN_ACTION, {Key::DOWNARROW, Key::S, pushed(GamepadAxis::Y, 1), pushed(GamepadAxis::POV_Y, 1)}},
        {FIRE_ACTION, {Key::Z, Key::COMMA, PAD_A}},
        {BOMB_ACTION, {Key::X, Key::PERIOD, PAD_B}},
        {SLOW_ACTION, {Key::LEFTSHIFT, Key::RIGHTSHIFT, PAD_LEFT_SHOULDER, PAD_RIGHT_SHOULDER}},
        {SLOW_TOGGLE_ACTION, {Key::F}},
        // Pause before start: P (and Start) does both, and the events of one
        // control come in the order of declaration. The P that starts a game
        // must not reach the pause screen that the new game has just made.
        {PAUSE_ACTION, {Key::P, Key::ESCAPE, PAD_START}},
        {QUIT_ACTION, {Key::Q, PAD_BACK}},
        {START_ACTION, {Key::P, PAD_START}},
        {REPLAY_ACTION, {Key::R, PAD_Y}},
        {PRACTICE_ACTION, {Key::B}},
        {SCORES_ACTION, {Key::H}},
        {STOP_REPLAY_ACTION, {Key::Q, Key::ESCAPE, PAD_BACK}},
        {OPTIONS_ACTION, {Key::M}},
        {CHOOSE_ACTION, {Key::RETURN, PAD_A}},
    };
    return ACTIONS;
}

void declareGameActions() {
    ks::InputManager& input = ks::InputManager::getInstance();
    for (const auto& [action, controls] : gameActions())
        input.declareAction(action, controls);
}

} // namespace shooter
