#pragma once

#include "engine/core/Box.h"
#include "engine/core/Vector.h"

namespace ks {

class Object;

/// The object's box (relative to its position) moved to world coordinates,
/// either at the given position or at the object's current one.
Box getWorldBox(const Object* p_o, const Vector& where);
/// The object's box at its current position, in world coordinates.
Box getWorldBox(const Object* p_o);

} // namespace ks
