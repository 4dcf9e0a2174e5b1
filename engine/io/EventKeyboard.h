#pragma once

#include "engine/core/Event.h"
#include "engine/core/InputCodes.h"

namespace ks {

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
