#pragma once

#include "engine/core/EventTypes.h"

#include <string>

namespace ks {

/// A message that a manager delivers to the objects interested in its type.
/// Handlers tell events apart by the type and then read the subclass's fields.
/// Events are short-lived values built by the sender for one delivery.
class Event {
public:
    /// An event of type UNDEFINED_EVENT.
    Event() = default;
    /// Events are handled through this base.
    virtual ~Event();

    /// The event's type, UNDEFINED_EVENT until a subclass or sender sets it.
    const std::string& getType() const { return m_type; }
    /// Sets the event's type.
    void setType(const std::string& type) { m_type = type; }

private:
    std::string m_type = UNDEFINED_EVENT;
};

} // namespace ks
