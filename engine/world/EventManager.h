#pragma once

#include "engine/core/EventTypeTable.h"
#include "engine/core/Manager.h"
#include "engine/world/ObjectList.h"
#include "engine/world/SlotList.h"

#include <memory>
#include <string>
#include <vector>

namespace ks {

class Event;
class Object;

/// A manager that produces events for objects: the publish-subscribe table
/// through which objects register interest in an event type and receive the
/// events of that type. Which types a manager produces is decided by its
/// isValid, whose answer for a type must not change: delivery asks it once
/// per type that it accepts and remembers the answer. The table has a list
/// for every type with at least one interested object, as many as there
/// are, and finds an event's list by the id of its type (EventTypeTable).
class EventManager : public Manager {
public:
    /// Adds the object to the interest list of the event type; -1 when this
    /// manager does not produce the type or the pointer is null.
    int registerInterest(Object* p_o, const std::string& event_type);
    /// Removes the object's first registration for the type; -1 if it has none.
    int unregisterInterest(Object* p_o, const std::string& event_type);

    /// Hands the event to every active object interested in its type, as the
    /// list stood when delivery began: handlers may change interest or
    /// activity safely, and objects that register meanwhile wait for the next
    /// event. Returns the number of handlers called. A manager may follow
    /// an event with events made of it (the input manager's actions).
    virtual int onEvent(const Event* p_event) const;

    /// The number of event types with at least one interested object.
    int getEventCount() const { return static_cast<int>(m_interests.size()); }
    /// The event type in table slot i (0 to getEventCount() - 1), in the
    /// order the types were first registered.
    std::string getEventName(int i) const { return EventTypeTable::nameOf(m_interests[i].type_id); }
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
    /// The manager that produces the event type: the claimed one; for an
    /// engine type produced above the world (steps, input, network) that no
    /// manager claimed, because the program does not link that manager, one
    /// that keeps the interest and delivers nothing; else the world manager.
    static EventManager& producerOf(const std::string& event_type);

    /// Matches events to their lists by comparing type names, as the engine
    /// once did, instead of type ids: the reference that the event delivery
    /// benchmark measures the ids against. Off by default.
    void setMatchingByName(bool by_name) { m_matching_by_name = by_name; }

private:
    // The interest list of one event type.
    struct Interest {
        EventTypeId type_id;
        // Shared, so that a delivery under way keeps walking its list when a
        // handler empties it and the type's slot is closed.
        std::shared_ptr<SlotList> objects;
    };

    // The slot of the type, or -1.
    int findEvent(EventTypeId type_id) const;
    int findEventByName(const std::string& event_type) const;
    // The slot of the event's type, found by its id or by its name; -1 when
    // no object is interested, or (logged) when the event is refused.
    int slotById(const Event* p_event) const;
    int slotByName(const Event* p_event) const;
    // Whether this manager produces the type; isValid's yes is remembered.
    bool producesType(EventTypeId type_id, const std::string& event_type) const;
    // Log the refusal of an event; -1.
    int refuseUndefined(const Event* p_event) const;
    int refuseInvalid(const Event* p_event) const;

    std::vector<Interest> m_interests;
    // By type id: whether isValid accepted the type.
    mutable std::vector<bool> m_produced_types;
    bool m_matching_by_name = false;
};

} // namespace ks
