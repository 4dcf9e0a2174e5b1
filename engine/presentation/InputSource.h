#pragma once

#include "engine/core/Control.h"
#include "engine/core/InputCodes.h"
#include "engine/core/Vector.h"
#include "engine/presentation/GamepadDevices.h"

#include <memory>

namespace ks {

/// What an input source hands the player's input to, once read: the input
/// manager, which makes the game's events of it.
class InputSink {
public:
    virtual ~InputSink() = default;

    /// A key went down, went up or is held.
    virtual void key(Key key, KeyboardAction action) = 0;
    /// The mouse did something, at a position in cells of the grid.
    virtual void mouse(MouseAction action, MouseButton button, Vector position) = 0;
    /// The screen gained or lost the keyboard focus.
    virtual void focus(bool hasFocus) = 0;
    /// A gamepad came or went (no control), or one of its buttons or axis
    /// directions went down, came up or is held (see GamepadWatch).
    virtual void gamepad(GamepadAction action, int pad, Control control) = 0;
    /// The player asked to close the game (a window's close button, an
    /// ending signal).
    virtual void close() = 0;
};

/// The player's input as one kind of screen reads it (see Screen::makeInput),
/// read once per step.
class InputSource {
public:
    virtual ~InputSource() = default;

    /// Reads what arrived since the last call and hands it on in the order
    /// the game expects: this step's presses, releases, pointer moves and
    /// clicks, then a focus change, then what the gamepads did, then every
    /// key, button and gamepad control held.
    virtual void read(InputSink& sink) = 0;
    /// Reads and drops what arrived, while a recording plays in its place;
    /// only a close request and the keys pressed are handed on (a game may
    /// stop the playback on a key, see InputManager::setPlaybackControls).
    virtual void drain(InputSink& sink) = 0;

    /// Gives back what the source changed in its screen (a window's key
    /// repeat), while the screen is still open.
    virtual void stop() {}

    /// Whether the screen reports key releases; where it does not (most
    /// terminals), a key counts as held for a while after each press.
    virtual bool reportsKeyReleases() const { return true; }

    /// Reads the gamepads from these devices instead of the platform's
    /// joysticks (for tests and tools on machines without a pad). A source
    /// that reads no gamepads drops them.
    virtual void useGamepads(std::unique_ptr<GamepadDevices> /*devices*/) {}
};

} // namespace ks
