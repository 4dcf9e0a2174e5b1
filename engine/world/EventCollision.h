#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector.h"

namespace ks {

class Object;

/// Sent to the objects of a collision. Object 1 is the one that moved, object
/// 2 the one it ran into, and the position is where object 1 was moving to.
class EventCollision : public Event {
public:
    EventCollision();
    EventCollision(Object* p_o1, Object* p_o2, Vector position);

    Object* getObject1() const { return m_p_obj1; }
    void setObject1(Object* p_o1) { m_p_obj1 = p_o1; }
    Object* getObject2() const { return m_p_obj2; }
    void setObject2(Object* p_o2) { m_p_obj2 = p_o2; }
    Vector getPosition() const { return m_position; }
    void setPosition(Vector position) { m_position = position; }

private:
    Vector m_position;
    Object* m_p_obj1 = nullptr;
    Object* m_p_obj2 = nullptr;
};

} // namespace ks
