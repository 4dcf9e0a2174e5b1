#pragma once

#include "engine/core/Event.h"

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

/// Sent by the input manager for a key that went down, went up or is held.
class EventKeyboard : public Event {
public:
    /// The type name (KEYBOARD_EVENT), by which as<EventKeyboard>() knows the event.
    static inline const std::string& TYPE = KEYBOARD_EVENT;

    /// A keyboard event with no key and no action yet.
    EventKeyboard();

    /// Sets the key concerned.
    virtual void setKey(Key key);
    /// The key concerned.
    virtual Key getKey() const;
    /// Sets what happened to the key.
    virtual void setKeyboardAction(KeyboardAction action);
    /// What happened to the key.
    virtual KeyboardAction getKeyboardAction() const;

private:
    Key m_key = Key::UNDEFINED_KEY;
    KeyboardAction m_keyboard_action = UNDEFINED_KEYBOARD_ACTION;
};

} // namespace ks
