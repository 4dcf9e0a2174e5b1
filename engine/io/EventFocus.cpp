#include "engine/io/EventFocus.h"

namespace ks {

EventFocus::EventFocus(bool has_focus) : m_has_focus(has_focus) { setType(FOCUS_EVENT); }

} // namespace ks
