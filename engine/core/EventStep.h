#pragma once

#include "engine/core/Event.h"

namespace ks {

// Sent by the game manager once per step of the game loop.
class EventStep : public Event {
public:
    explicit EventStep(int step_count = 0);

    int getStepCount() const { return m_step_count; }
    void setStepCount(int step_count) { m_step_count = step_count; }

private:
    int m_step_count;
};

} // namespace ks
