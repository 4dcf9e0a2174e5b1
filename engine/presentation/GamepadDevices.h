#pragma once

#include "engine/core/InputCodes.h"

#include <string>

namespace ks {

/// The gamepads plugged in, as a platform reports them: which pads are
/// connected, their buttons and the positions of their axes. It is read
/// once per step (update), and answers from that reading until the next.
/// The engine reads the window library's joysticks (PlatformGamepads);
/// tests and tools hand the input manager a scripted set instead.
class GamepadDevices {
public:
    virtual ~GamepadDevices() = default;

    /// Reads the pads as they are now.
    virtual void update() = 0;

    /// Whether a pad is connected at that number (0 to GAMEPAD_COUNT - 1).
    virtual bool isConnected(int pad) const = 0;
    /// The pad's name, as its driver gives it.
    virtual std::string getName(int pad) const = 0;
    /// The number of buttons the pad has, at most GAMEPAD_BUTTON_COUNT.
    virtual int getButtonCount(int pad) const = 0;
    /// Whether the button (from 0) is held down.
    virtual bool isButtonPressed(int pad, int button) const = 0;
    /// Whether the pad has the axis.
    virtual bool hasAxis(int pad, GamepadAxis axis) const = 0;
    /// Where the axis stands, from -100 (left, up) to 100 (right, down).
    virtual float getAxisPosition(int pad, GamepadAxis axis) const = 0;
};

} // namespace ks
