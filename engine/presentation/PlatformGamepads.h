#pragma once

#include "engine/presentation/GamepadDevices.h"

namespace ks::platform {

/// The gamepads as the window library's joystick support finds them: pads
/// may be plugged in and pulled out at any time. Works with a window or
/// without one.
class PlatformGamepads : public GamepadDevices {
public:
    void update() override;
    bool isConnected(int pad) const override;
    std::string getName(int pad) const override;
    int getButtonCount(int pad) const override;
    bool isButtonPressed(int pad, int button) const override;
    bool hasAxis(int pad, GamepadAxis axis) const override;
    float getAxisPosition(int pad, GamepadAxis axis) const override;
};

} // namespace ks::platform
