/*
 * Builds focus events under their own type id.
 */
#include "engine/io/EventFocus.h"

namespace ks {

EventFocus::EventFocus(bool has_focus) : Event(typeIdOf<EventFocus>()), m_has_focus(has_focus) {}

} // namespace ks
