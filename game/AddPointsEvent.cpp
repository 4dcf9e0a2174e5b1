/*
 * Tags each event with POINTS_EVENT when it is built.
 */
#include "game/AddPointsEvent.h"

namespace shooter {

AddPointsEvent::AddPointsEvent(int points) : m_points(points) { setType(POINTS_EVENT); }

} // namespace shooter
