/*
 * Builds key events that carry their type id from the start, while key and action wait for the
 * setters.
 */
#include "engine/io/EventKeyboard.h"

namespace ks {

EventKeyboard::EventKeyboard() : Event(typeIdOf<EventKeyboard>()) {}

void EventKeyboard::setKey(Key key) { m_key = key; }

Key EventKeyboard::getKey() const { return m_key; }

void EventKeyboard::setKeyboardAction(KeyboardAction action) { m_keyboard_action = action; }

KeyboardAction EventKeyboard::getKeyboardAction() const { return m_keyboard_action; }

} // namespace ks
