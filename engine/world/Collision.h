#pragma once

#include "engine/core/Vector.h"

namespace ks {

class Object;

/// The side of the obstacle on which the mover touches it, as one of the
/// eight unit-grid directions pointing from the obstacle towards the mover
/// ((0, -1): the mover is above it, y growing downwards), or (0, 0) when no
/// touching side is found.
Vector getNormal(const Object* p_mover, const Object* p_obstacle);

} // namespace ks
