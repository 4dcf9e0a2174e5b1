/*
 * Builds an out event, which adds only its type id.
 */
#include "engine/world/EventOut.h"

namespace ks {

EventOut::EventOut() : Event(typeIdOf<EventOut>()) {}

} // namespace ks
