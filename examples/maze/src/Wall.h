#pragma once

#include "engine/world/Object.h"

// One cell of the maze's walls. Walls are HARD, so the world refuses to move
// the player into them, and the path search steers the foes around them.
// They have no behaviour, so they register for no events.
class Wall : public ks::Object {
public:
    explicit Wall(ks::Vector position);
};
