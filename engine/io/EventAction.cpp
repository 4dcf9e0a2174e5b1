/*
 * Builds action events under their own type id, moving the name in.
 */
#include "engine/io/EventAction.h"

#include <utility>

namespace ks {

EventAction::EventAction(std::string action, ActionPhase phase, Control control)
    : Event(typeIdOf<EventAction>()), m_action(std::move(action)), m_phase(phase), m_control(control) {}

} // namespace ks
