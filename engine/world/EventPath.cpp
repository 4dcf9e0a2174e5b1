/*
 * Builds a path event that reports failure until setters change it.
 */
#include "engine/world/EventPath.h"

namespace ks {

EventPath::EventPath() : Event(typeIdOf<EventPath>()) {}

} // namespace ks
