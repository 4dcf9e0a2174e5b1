/*
 * Builds gamepad events under their own type id, storing values unchecked.
 */
#include "engine/io/EventGamepad.h"

namespace ks {

EventGamepad::EventGamepad(GamepadAction action, int pad, Control control)
    : Event(typeIdOf<EventGamepad>()), m_action(action), m_pad(pad), m_control(control) {}

} // namespace ks
