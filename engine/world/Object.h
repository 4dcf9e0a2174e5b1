#pragma once

#include "engine/core/Box.h"
#include "engine/core/Vector.h"

#include <string>

namespace ks {

class Event;
class Manager;

// The most event types one object can be registered for.
constexpr int MAX_OBJ_EVENTS = 100;

// The base of everything that lives in the game world. Objects receive the
// events they registered interest in through eventHandler, while active.
class Object {
public:
    Object();
    // Unregisters every event type, last first.
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int getId() const { return m_id; }
    std::string getType() const { return m_type; }
    void setType(const std::string& type) { m_type = type; }

    // Inactive objects receive no events.
    bool isActive() const { return m_is_active; }
    int setActive(bool active);

    Vector getPosition() const { return m_position; }
    virtual int setPosition(Vector position);
    // The extent relative to the position, used for every overlap test.
    Box getBox() const { return m_box; }
    void setBox(Box box) { m_box = box; }

    // Handles one event; the result tells whether it was handled.
    virtual int eventHandler(const Event* p_event);

    // Registers interest with the manager that produces the event type;
    // -1 when that manager refuses or MAX_OBJ_EVENTS types are registered.
    int registerInterest(const std::string& event_type);
    // Withdraws the first registration for the type; -1 if there is none.
    int unregisterInterest(const std::string& event_type);

    int getEventCount() const { return m_event_count; }

private:
    // The manager that produces the event type, or null if none does.
    static Manager* managerFor(const std::string& event_type);

    static int s_next_id;

    int m_id;
    std::string m_type = "(Undefined)";
    bool m_is_active = true;
    Box m_box = Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f);
    Vector m_position = Vector(1.0f, 1.0f);
    int m_event_count = 0;
    std::string m_event_names[MAX_OBJ_EVENTS];
};

} // namespace ks
