#include "engine/io/EventMouse.h"

namespace ks {

EventMouse::EventMouse() { setType(MOUSE_EVENT); }

} // namespace ks
