/*
 * Builds mouse events under their type id; setters add the rest.
 */
#include "engine/io/EventMouse.h"

namespace ks {

EventMouse::EventMouse() : Event(typeIdOf<EventMouse>()) {}

} // namespace ks
