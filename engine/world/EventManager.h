#pragma once

#include "engine/core/Manager.h"
#include "engine/world/ObjectList.h"
#include "engine/world/SlotList.h"

#include <memory>
#include <string>

namespace ks {

class Event;
class Object;

/// The most event types one manager keeps interest lists for.
constexpr int MAX_EVENTS = 100;

/// A manager that produces events for objects: the publish-subscribe table
/// through which objects register interest in an event type and receive the
/// events of that type. Which types a manager produces is decided by its
/// isValid.
class EventManager : public Manager {
public:
    /// Adds the object to the interest list of the event type; -1 when this
    /// manager does not produce the type, the pointer is null, or the table
    /// of MAX_EVENTS types is full.
    int registerInterest(Object* p_o, const std::string& event_type);
    /// Removes the object's first registration for the type; -1 if it has none.
    int unregisterInterest(Object* p_o, const std::string& event_type);

    /// Hands the event to every active object interested in its type, as the
    /// list stood when delivery began: handlers may change interest or
    /// activity safely, and objects that register meanwhile wait for the next
    /// event. Returns the number of handlers called.
    int onEvent(const Event* p_event) const;

    /// The number of event types with at least one interested object.
    int getEventCount() const { return m_event_count; }
    /// The event type in table slot i (0 to getEventCount() - 1).
    std::string getEventName(int i) const { return m_event_names[i]; }
    /// The objects interested in the event type (empty if none).
    ObjectList getInterested(const std::string& event_type) const;

    /// The manager that produces an event type for objects. The layers above
    /// the world (input, network, the game loop) claim their types at program
    /// start with the function that reaches their manager; every type nobody
    /// claimed belongs to the world manager.
    using Producer = EventManager& (*)();
    /// Makes producer reach the manager of the event type, in place of any
    /// earlier claim.
    static void claimEventType(const std::string& event_type, Producer producer);
    /// The manager that produces the event type: the claimed one, else the
    /// world manager.
    static EventManager& producerOf(const std::string& event_type);

private:
    int findEvent(const std::string& event_type) const;

    int m_event_count = 0;
    std::string m_event_names[MAX_EVENTS];
    // Shared, so that a delivery under way keeps walking its list when a
    // handler empties it and the type's slot is closed.
    std::shared_ptr<SlotList> m_interest[MAX_EVENTS];
};

} // namespace ks
