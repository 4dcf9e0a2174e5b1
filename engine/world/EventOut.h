#pragma once

#include "engine/core/Event.h"

namespace ks {

/// Sent to an object that leaves the world's boundary.
class EventOut : public Event {
public:
    /// The type name (OUT_EVENT), by which as<EventOut>() knows the event.
    static inline const std::string& TYPE = OUT_EVENT;

    /// An out event.
    EventOut();
};

} // namespace ks
