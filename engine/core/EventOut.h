#pragma once

#include "engine/core/Event.h"

namespace ks {

inline const std::string OUT_EVENT = "ks-out";

// Sent to an object that leaves the world's boundary.
class EventOut : public Event {
public:
    EventOut();
};

} // namespace ks
