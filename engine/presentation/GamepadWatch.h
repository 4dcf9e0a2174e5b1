#pragma once

#include "engine/core/Control.h"
#include "engine/presentation/GamepadDevices.h"

#include <array>
#include <bitset>
#include <memory>

namespace ks {

class InputSink;

/// Watches the gamepads from step to step and tells an input sink what
/// they did, as a screen's input source tells it about keys: the pads that
/// came and went (both logged), the buttons and axis directions that went
/// down or came up, and every one held. Pads may come and go at any time.
///
/// An axis counts as pushed one way once it is past half of its travel from
/// where it rests. Sticks rest in the middle; an axis that stands at one
/// end when its pad connects (the triggers of many pads) is taken to rest
/// there, and is pushed, in the other direction only, once past its middle.
class GamepadWatch {
public:
    /// Watches the given pads.
    explicit GamepadWatch(std::unique_ptr<GamepadDevices> devices);

    /// Reads the pads and hands the sink what changed since the last
    /// reading, pad by pad: a pad that came is connected, then its controls
    /// that went down or came up follow; a pad that went lets go of its held
    /// controls, then is disconnected. While the screen lacks the focus
    /// (focused false) every control counts as up, as keys then do.
    void readChanges(InputSink& sink, bool focused);
    /// Hands the sink every control held at the last reading, pad by pad,
    /// buttons before axes.
    void reportHeld(InputSink& sink) const;

private:
    // Buttons, then two directions for each axis.
    static constexpr int CONTROL_COUNT = GAMEPAD_BUTTON_COUNT + 2 * GAMEPAD_AXIS_COUNT;
    using Controls = std::bitset<CONTROL_COUNT>;

    struct Pad {
        bool connected = false;
        // Where each axis rests: -100, 0 or 100.
        std::array<float, GAMEPAD_AXIS_COUNT> rest{};
        Controls down;
    };

    static Control controlAt(int index);
    void connect(int pad, InputSink& sink);
    void disconnect(int pad, InputSink& sink);
    // The pad's controls held now.
    Controls readDown(int pad) const;

    std::unique_ptr<GamepadDevices> m_devices;
    std::array<Pad, GAMEPAD_COUNT> m_pads;
};

} // namespace ks
