#pragma once

// The engine's names for keys, mouse buttons, gamepads and what happens to
// them, shared by the screens that read input and the events that carry it to
// the game.

namespace ks {

/// The engine's own key numbering; the input manager maps the window
/// library's key codes onto it. Keys outside this set keep values outside it.
/// Scoped, because its members are single letters: ks::Key::A.
enum class Key : int {
    UNDEFINED_KEY = -1,
    SPACE = 0,
    RETURN,
    ESCAPE,
    TAB,
    LEFTARROW,
    RIGHTARROW,
    UPARROW,
    DOWNARROW,
    PAUSE,
    MINUS,
    PLUS,
    TILDE,
    PERIOD,
    COMMA,
    SLASH,
    EQUAL,
    BACKSLASH,
    MULTIPLY,
    QUOTE,
    SEMICOLON,
    LEFTCONTROL,
    RIGHTCONTROL,
    LEFTSHIFT,
    RIGHTSHIFT,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    NUM1,
    NUM2,
    NUM3,
    NUM4,
    NUM5,
    NUM6,
    NUM7,
    NUM8,
    NUM9,
    NUM0,
    BACKSPACE,
};

/// What happened to a key.
enum KeyboardAction : int {
    UNDEFINED_KEYBOARD_ACTION = -1, ///< no action set
    KEY_PRESSED = 0,                ///< the key went down
    KEY_RELEASED,                   ///< the key went up
    KEY_DOWN,                       ///< the key is held; sent every step while it is
};

/// What the mouse did.
enum MouseAction : int {
    UNDEFINED_MOUSE_ACTION = -1, ///< no action set
    CLICKED = 0,                 ///< a button went down
    PRESSED,                     ///< a button is held; sent every step while it is
    MOVED,                       ///< the pointer moved
};

/// Scoped, because LEFT and RIGHT are too general for the engine's namespace:
/// ks::MouseButton::LEFT.
enum class MouseButton : int {
    UNDEFINED_MOUSE_BUTTON = -1,
    LEFT = 0,
    RIGHT,
    MIDDLE,
};

/// The gamepads the engine tells apart, numbered from 0, as the window
/// library numbers its joysticks.
constexpr int GAMEPAD_COUNT = 8;
/// The buttons a gamepad may have, numbered from 0.
constexpr int GAMEPAD_BUTTON_COUNT = 32;

/// The axes a gamepad may have: the sticks' X and Y, then Z, R, U and V
/// (a second stick or the triggers, depending on the pad), and the
/// directional pad's two axes. Scoped, since X and Y are too general:
/// ks::GamepadAxis::X.
enum class GamepadAxis : int {
    X = 0,
    Y,
    Z,
    R,
    U,
    V,
    POV_X,
    POV_Y,
};
/// The number of gamepad axes.
constexpr int GAMEPAD_AXIS_COUNT = 8;

/// What happened on a gamepad. Buttons and the directions of axes are both
/// controls (see Control), which go down, come up and are held as keys do.
enum GamepadAction : int {
    UNDEFINED_GAMEPAD_ACTION = -1, ///< no action set
    PAD_CONNECTED = 0,             ///< the pad was plugged in (or found at start-up)
    PAD_DISCONNECTED,              ///< the pad was unplugged
    CONTROL_PRESSED,               ///< a button or an axis direction went down
    CONTROL_RELEASED,              ///< it came up
    CONTROL_DOWN,                  ///< it is held; sent every step while it is
};

} // namespace ks
