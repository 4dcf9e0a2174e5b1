/*
 * Constructs collision events under the type id by which EventManager normally finds the
 * interested objects.
 */
#include "engine/world/EventCollision.h"

namespace ks {

// Both object pointers keep their null defaults until the setters fill them.
EventCollision::EventCollision() : Event(typeIdOf<EventCollision>()) {}

EventCollision::EventCollision(Object* p_o1, Object* p_o2, Vector position)
    : Event(typeIdOf<EventCollision>()), m_position(position), m_p_obj1(p_o1), m_p_obj2(p_o2) {}

} // namespace ks
