#pragma once

#include "engine/core/ObjectList.h"

#include <string>

namespace ks {

class Event;
class Object;

// The most event types one manager keeps interest lists for.
constexpr int MAX_EVENTS = 100;

// The base of the engine's singleton managers: a name, a started flag, and
// the publish-subscribe table through which objects receive the events that
// this manager produces. Which event types a manager produces is decided by
// its isValid.
class Manager {
public:
    Manager();
    virtual ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // Whether this manager produces the given event type; the base produces none.
    virtual bool isValid(const std::string& event_type) const;

    // Marks the manager started (warning if it already was); 0.
    virtual int startUp();
    // Marks the manager stopped (warning if it was not started).
    virtual void shutDown();

    std::string getType() const { return m_type; }
    void setType(const std::string& type) { m_type = type; }
    bool isStarted() const { return m_is_started; }

    // Adds the object to the interest list of the event type; -1 when this
    // manager does not produce the type, the pointer is null, or the table
    // of MAX_EVENTS types is full.
    int registerInterest(Object* p_o, const std::string& event_type);
    // Removes the object's first registration for the type; -1 if it has none.
    int unregisterInterest(Object* p_o, const std::string& event_type);

    // Hands the event to every active object interested in its type, walking
    // a copy of the list so that handlers may change interest or activity
    // safely. Returns the number of handlers called.
    int onEvent(const Event* p_event) const;

    // The number of event types with at least one interested object.
    int getEventCount() const { return m_event_count; }
    // The event type in table slot i (0 to getEventCount() - 1).
    std::string getEventName(int i) const { return m_event_names[i]; }
    // The objects interested in the event type (empty if none).
    ObjectList getInterested(const std::string& event_type) const;

private:
    int findEvent(const std::string& event_type) const;

    std::string m_type = "Manager";
    bool m_is_started = false;
    int m_event_count = 0;
    std::string m_event_names[MAX_EVENTS];
    ObjectList m_interest[MAX_EVENTS];
};

} // namespace ks
