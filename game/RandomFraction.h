#pragma once

#include "engine/core/Random.h"

namespace shooter {

// The game's random values, each one draw of the engine's generator.

// From 0 to 1.
inline float randomFraction() { return static_cast<float>(ks::randomInt()) / 32767.0f; }
// From -1 to just above 1.
inline float randomSignedFraction() { return static_cast<float>(ks::randomInt()) / 16383.0f - 1.0f; }

} // namespace shooter
