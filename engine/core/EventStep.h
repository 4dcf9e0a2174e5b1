#pragma once

#include "engine/core/Event.h"

namespace ks {

/// Sent by the game manager once per step of the game loop.
class EventStep : public Event {
public:
    /// The type name (STEP_EVENT), by which as<EventStep>() knows the event.
    static inline const std::string& TYPE = STEP_EVENT;

    /// A step event for the step of that number.
    explicit EventStep(int step_count = 0);

    /// The number of the step the event is sent in.
    int getStepCount() const { return m_step_count; }
    /// Sets the step number.
    void setStepCount(int step_count) { m_step_count = step_count; }

private:
    int m_step_count;
};

} // namespace ks
