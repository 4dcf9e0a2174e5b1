/*
 * Passes on a cached type id, sparing each step a name lookup.
 */
#include "engine/core/EventStep.h"

namespace ks {

EventStep::EventStep(int step_count) : Event(typeIdOf<EventStep>()), m_step_count(step_count) {}

} // namespace ks
