#include "Actions.h"

#include "engine/io/InputManager.h"

void declareActions() {
    using ks::Control;
    using ks::GamepadAxis;
    using ks::Key;
    ks::InputManager& input = ks::InputManager::getInstance();
    // A gamepad walks with its left stick or its directional pad.
    input.declareAction(LEFT_ACTION, {Key::LEFTARROW, Key::A, Control::gamepadAxis(GamepadAxis::X, -1),
                                      Control::gamepadAxis(GamepadAxis::POV_X, -1)});
    input.declareAction(RIGHT_ACTION, {Key::RIGHTARROW, Key::D, Control::gamepadAxis(GamepadAxis::X, 1),
                                       Control::gamepadAxis(GamepadAxis::POV_X, 1)});
    input.declareAction(UP_ACTION, {Key::UPARROW, Key::W, Control::gamepadAxis(GamepadAxis::Y, -1),
                                    Control::gamepadAxis(GamepadAxis::POV_Y, -1)});
    input.declareAction(DOWN_ACTION, {Key::DOWNARROW, Key::S, Control::gamepadAxis(GamepadAxis::Y, 1),
                                      Control::gamepadAxis(GamepadAxis::POV_Y, 1)});
    // The pad's Start button (7 on most pads) both pauses and plays. The
    // events of one control come in the order the actions were declared, so
    // pause comes first: the press that starts a game is over before the
    // game's pause exists.
    input.declareAction(PAUSE_ACTION, {Key::ESCAPE, Control::gamepadButton(7)});
    input.declareAction(QUIT_ACTION, {Key::Q, Control::gamepadButton(6)});
    input.declareAction(PLAY_ACTION, {Key::P, Control::gamepadButton(7)});
    input.declareAction(LEAVE_ACTION, {Key::SPACE, Key::RETURN, Control::gamepadButton(0)});
}
