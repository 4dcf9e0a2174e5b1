#include "game/AddPointsEvent.h"

AddPointsEvent::AddPointsEvent(int points) : m_points(points) { setType(POINTS_EVENT); }
