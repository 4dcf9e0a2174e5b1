#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector.h"

namespace ks {

class Object;

/// Sent to the objects of a collision. Object 1 is the one that moved, object
/// 2 the one it ran into, and the position is where object 1 was moving to.
class EventCollision : public Event {
public:
    /// The type name (COLLISION_EVENT), by which as<EventCollision>() knows the event.
    static inline const std::string& TYPE = COLLISION_EVENT;

    /// A collision event without objects.
    EventCollision();
    /// The collision of the moving object p_o1 with p_o2, moving to position.
    EventCollision(Object* p_o1, Object* p_o2, Vector position);

    /// The object that moved.
    Object* getObject1() const { return m_p_obj1; }
    /// Sets the object that moved.
    void setObject1(Object* p_o1) { m_p_obj1 = p_o1; }
    /// The object it ran into.
    Object* getObject2() const { return m_p_obj2; }
    /// Sets the object it ran into.
    void setObject2(Object* p_o2) { m_p_obj2 = p_o2; }
    /// Where object 1 was moving to.
    Vector getPosition() const { return m_position; }
    /// Sets where object 1 was moving to.
    void setPosition(Vector position) { m_position = position; }

private:
    Vector m_position;
    Object* m_p_obj1 = nullptr;
    Object* m_p_obj2 = nullptr;
};

} // namespace ks
