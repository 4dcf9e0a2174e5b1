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

void declareGameActions() {
    ks::InputManager& input = ks::InputManager::getInstance();
    input.declareAction(LEFT_ACTION,
                        {Key::LEFTARROW, Key::A, pushed(GamepadAxis::X, -1), pushed(GamepadAxis::POV_X, -1)});
    input.declareAction(RIGHT_ACTION,
                        {Key::RIGHTARROW, Key::D, pushed(GamepadAxis::X, 1), pushed(GamepadAxis::POV_X, 1)});
    input.declareAction(UP_ACTION, {Key::UPARROW, Key::W, pushed(GamepadAxis::Y, -1), pushed(GamepadAxis::POV_Y, -1)});
    input.declareAction(DOWN_ACTION,
                        {Key::DOWNARROW, Key::S, pushed(GamepadAxis::Y, 1), pushed(GamepadAxis::POV_Y, 1)});
    input.declareAction(FIRE_ACTION, {Key::Z, Key::COMMA, PAD_A});
    input.declareAction(BOMB_ACTION, {Key::X, Key::PERIOD, PAD_B});
    input.declareAction(SLOW_ACTION, {Key::LEFTSHIFT, Key::RIGHTSHIFT, PAD_LEFT_SHOULDER, PAD_RIGHT_SHOULDER});
    input.declareAction(SLOW_TOGGLE_ACTION, {Key::F});
    // Pause before start: P (and Start) does both, and the events of one
    // control come in the order of declaration. The P that starts a game
    // must not reach the pause screen that the new game has just made.
    input.declareAction(PAUSE_ACTION, {Key::P, Key::ESCAPE, PAD_START});
    input.declareAction(QUIT_ACTION, {Key::Q, PAD_BACK});
    input.declareAction(START_ACTION, {Key::P, PAD_START});
    input.declareAction(REPLAY_ACTION, {Key::R, PAD_Y});
    input.declareAction(PRACTICE_ACTION, {Key::B});
    input.declareAction(SCORES_ACTION, {Key::H});
    input.declareAction(STOP_REPLAY_ACTION, {Key::Q, Key::ESCAPE, PAD_BACK});
    input.declareAction(OPTIONS_ACTION, {Key::M});
    input.declareAction(CHOOSE_ACTION, {Key::RETURN, PAD_A});
}

} // namespace shooter
