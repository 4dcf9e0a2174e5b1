#include "engine/world/EventCollision.h"

namespace ks {

EventCollision::EventCollision() { setType(COLLISION_EVENT); }

EventCollision::EventCollision(Object* p_o1, Object* p_o2, Vector position)
    : m_position(position), m_p_obj1(p_o1), m_p_obj2(p_o2) {
    setType(COLLISION_EVENT);
}

} // namespace ks
