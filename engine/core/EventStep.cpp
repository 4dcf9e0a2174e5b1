#include "engine/core/EventStep.h"

namespace ks {

EventStep::EventStep(int step_count) : m_step_count(step_count) { setType(STEP_EVENT); }

} // namespace ks
