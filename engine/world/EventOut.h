#pragma once

#include "engine/core/Event.h"

namespace ks {

/// Sent to an object that leaves the world's boundary.
class EventOut : public Event {
public:
    /// An out event.
    EventOut();
};

} // namespace ks
