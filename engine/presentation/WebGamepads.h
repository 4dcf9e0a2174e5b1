#pragma once

#include "engine/presentation/GamepadDevices.h"

#include <array>

namespace ks {

/// The gamepads the web page's browser finds (its Gamepad API), read once a
/// step. A pad the browser lays out in its standard layout is reported as
/// the desktop reports the common pads of that layout, so that a game's
/// bindings hold in both: A, B, X, Y, the shoulders, Back, Start, the guide
/// button and the sticks' clicks as buttons 0 to 10; the left stick as the
/// X and Y axes, the right one as U and V, the triggers as Z and R (resting
/// at one end), the directional pad as the POV axes. A pad of another
/// layout is reported as the browser gives it.
class WebGamepads : public GamepadDevices {
public:
    void update() override;
    bool isConnected(int pad) const override;
    std::string getName(int pad) const override;
    int getButtonCount(int pad) const override;
    bool isButtonPressed(int pad, int button) const override;
    bool hasAxis(int pad, GamepadAxis axis) const override;
    float getAxisPosition(int pad, GamepadAxis axis) const override;

private:
    // What the page reports of one pad (see ks_web_gamepads_read).
    static constexpr int PAGE_AXES = GAMEPAD_AXIS_COUNT;
    struct PagePad {
        float connected;
        float standard;
        float buttonCount;
        float axisCount;
        std::array<float, GAMEPAD_BUTTON_COUNT> pressed;
        std::array<float, GAMEPAD_BUTTON_COUNT> value;
        std::array<float, PAGE_AXES> axes;
    };

    const PagePad& at(int pad) const { return m_pads[static_cast<std::size_t>(pad)]; }
    bool pagePressed(int pad, int button) const;
    float standardAxis(int pad, GamepadAxis axis) const;

    std::array<PagePad, GAMEPAD_COUNT> m_pads{};
};

} // namespace ks
