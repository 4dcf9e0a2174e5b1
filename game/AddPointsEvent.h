#pragma once

#include "engine/core/Event.h"

#include <string>

namespace shooter {

inline const std::string POINTS_EVENT = "points_add";

// Carries points from the bullet rules to the player, broadcast through the
// world manager, so that neither needs to hold the other.
class AddPointsEvent : public ks::Event {
public:
    // The type name, by which as<AddPointsEvent>() knows the event.
    static inline const std::string& TYPE = POINTS_EVENT;

    explicit AddPointsEvent(int points);

    int getPoints() const { return m_points; }
    void setPoints(int points) { m_points = points; }

private:
    int m_points;
};

} // namespace shooter
