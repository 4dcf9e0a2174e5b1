#pragma once

#include "engine/core/InputCodes.h"

#include <string>
#include <vector>

namespace ks {

/// One control a player works: a key, a mouse button, a gamepad button, or
/// one direction of a gamepad axis. Actions are bound to controls (see the
/// input manager's declareAction), and settings files name them:
///
/// - keys by their ks::Key names: `A` to `Z`, `NUM0` to `NUM9`, `F1` to
///   `F12`, `SPACE`, `RETURN`, `LEFTARROW`, `LEFTSHIFT`, `COMMA` and so on;
/// - mouse buttons as `MOUSE_LEFT`, `MOUSE_RIGHT`, `MOUSE_MIDDLE`;
/// - gamepad buttons as `PAD_BUTTON0` to `PAD_BUTTON31`;
/// - axis directions as the axis and a sign: `PAD_X-` (a stick pushed
///   left), `PAD_Y+` (down), `PAD_Z+`, `PAD_R-`, `PAD_U+`, `PAD_V-`,
///   `PAD_POVX-`, `PAD_POVY+` (the directional pad).
///
/// Names are read without regard to case. A gamepad control is any pad's:
/// the number of the pad is not part of it.
class Control {
public:
    /// What kind of control it is.
    enum Device : int {
        NONE = -1,      ///< no control (an unknown name reads as this)
        KEY = 0,        ///< a key of the keyboard
        MOUSE_BUTTON,   ///< a button of the mouse
        GAMEPAD_BUTTON, ///< a button of a gamepad
        GAMEPAD_AXIS,   ///< one direction of a gamepad's axis
    };

    /// No control.
    Control() = default;
    /// A key. Not explicit, so that a list of keys reads as a list of controls.
    Control(Key key) : m_device(KEY), m_code(static_cast<int>(key)) {}
    /// A mouse button. Not explicit, for the same reason.
    Control(MouseButton button) : m_device(MOUSE_BUTTON), m_code(static_cast<int>(button)) {}
    /// A gamepad button, numbered from 0 (below GAMEPAD_BUTTON_COUNT).
    static Control gamepadButton(int button);
    /// A gamepad axis pushed the way of direction: -1 (left or up) or 1
    /// (right or down).
    static Control gamepadAxis(GamepadAxis axis, int direction);

    /// The control whose name this is, or no control (Device NONE).
    static Control fromName(const std::string& name);
    /// The control's name as settings files write it; "NONE" for no control.
    std::string getName() const;

    /// What kind of control it is.
    Device getDevice() const { return m_device; }
    /// The key, mouse button, gamepad button or axis, as its number.
    int getCode() const { return m_code; }
    /// For an axis, the way it is pushed (-1 or 1); 0 for any other control.
    int getDirection() const { return m_direction; }

    /// Whether both are the same control.
    bool operator==(const Control&) const = default;

    /// Reads a list of controls as settings files write it: names joined by
    /// "|" (`Z|COMMA|PAD_BUTTON0`), or `NONE` for no control at all. False,
    /// with the first name it does not know in unknown, when a name is not
    /// a control's; controls is then left as it was.
    static bool listFromText(const std::string& text, std::vector<Control>& controls, std::string& unknown);
    /// The list as listFromText reads it.
    static std::string listToText(const std::vector<Control>& controls);

private:
    Control(Device device, int code, int direction) : m_device(device), m_code(code), m_direction(direction) {}

    Device m_device = NONE;
    int m_code = -1;
    int m_direction = 0;
};

} // namespace ks
