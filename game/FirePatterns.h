#pragma once

#include "engine/core/Vector.h"

namespace ks {
class Object;
}

namespace shooter {

class Bullet;

// The enemies' and the boss's shots. Every one is a Bullet owned by "Enemy";
// positions are relative to the firer. Each pattern flies at its own speed,
// or at that speed times a scale (the difficulty's).

// The point p turned about the centre c by the angle in degrees; with y
// growing downwards a positive angle turns clockwise on the screen.
ks::Vector rotate(ks::Vector p, ks::Vector c, float degrees);

// One shot straight down, owned by the firer's type.
void fireSingle(const ks::Object& firer);
void fireSingle(const ks::Object& firer, float speed_scale);
// Four shots side by side, splayed slightly outwards.
void fireSpread(const ks::Object& firer);
void fireSpread(const ks::Object& firer, float speed_scale);
// Nine shots fanning downwards, leaning a little to the left.
void fireFan(const ks::Object& firer);
void fireFan(const ks::Object& firer, float speed_scale);
// A slow star that reaches the target's present position in 100 steps.
Bullet* fireAimedStar(ks::Vector from, ks::Vector target, float speed_scale = 1.0f);
// Rings of 25 bullets around the centre, expanding outwards, each one cell
// wider than the one before; the first has a radius of 5 to 7 (one random
// draw).
void fireRings(ks::Vector centre, int rings, float speed_scale = 1.0f);

} // namespace shooter
