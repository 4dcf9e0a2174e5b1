#pragma once

#include "engine/core/Box.h"
#include "engine/core/Vector.h"

#include <string>

namespace ks {

/// True when the boxes overlap on both axes; all bounds are inclusive, so
/// boxes that only touch along an edge or at a corner intersect.
bool boxIntersectsBox(const Box& a, const Box& b);

/// True when the position lies inside the box or on its edge.
bool boxContainsPosition(const Box& box, const Vector& position);

/// The distance between two positions, in single precision.
float distance(const Vector& a, const Vector& b);

/// The local time of day as "HH:MM:SS" on a 24-hour clock, or "(time error)"
/// when the time cannot be read.
std::string getTimeString();

/// True when min <= value <= max.
bool valueInRange(float value, float min, float max);

} // namespace ks
