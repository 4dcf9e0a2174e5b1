#include "engine/presentation/Screen.h"

#include <cmath>

namespace ks {

namespace {

// How far left of a cell a character may lie and still be drawn in it.
constexpr float CELL_TOLERANCE = 0.001f;

} // namespace

int cellOf(float viewCoordinate) { return static_cast<int>(std::floor(viewCoordinate + CELL_TOLERANCE)); }

} // namespace ks
