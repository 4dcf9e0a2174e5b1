#pragma once

#include "engine/presentation/GamepadDevices.h"

#include <array>
#include <bitset>
#include <string>

namespace kstest {

// Gamepads that a test plugs in, presses and pushes by hand, for machines
// without a real one. What the test does takes effect at the next update,
// as a real pad's state does at the next reading.
class ScriptedGamepads : public ks::GamepadDevices {
public:
    // Plugs a pad in with the number of buttons and the axes at rest in the
    // middle (or where set before with moveAxis).
    void connect(int pad, int buttons = 11, const std::string& name = "Scripted pad");
    void disconnect(int pad);
    void press(int pad, int button) { m_next[pad].pressed.set(button); }
    void release(int pad, int button) { m_next[pad].pressed.reset(button); }
    // Sets where the axis stands (-100 to 100); the pad has the axis from now on.
    void moveAxis(int pad, ks::GamepadAxis axis, float position);

    void update() override { m_now = m_next; }
    bool isConnected(int pad) const override { return m_now[pad].connected; }
    std::string getName(int pad) const override { return m_now[pad].name; }
    int getButtonCount(int pad) const override { return m_now[pad].buttons; }
    bool isButtonPressed(int pad, int button) const override { return m_now[pad].pressed[button]; }
    bool hasAxis(int pad, ks::GamepadAxis axis) const override;
    float getAxisPosition(int pad, ks::GamepadAxis axis) const override;

private:
    struct Pad {
        bool connected = false;
        std::string name;
        int buttons = 0;
        std::bitset<ks::GAMEPAD_BUTTON_COUNT> pressed;
        std::bitset<ks::GAMEPAD_AXIS_COUNT> axes;
        std::array<float, ks::GAMEPAD_AXIS_COUNT> positions{};
    };
    using Pads = std::array<Pad, ks::GAMEPAD_COUNT>;

    Pads m_next;
    Pads m_now;
};

} // namespace kstest
