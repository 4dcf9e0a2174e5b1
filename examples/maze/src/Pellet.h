#pragma once

#include "engine/world/Object.h"

// Something for the player to eat. Pellets are SOFT: the player walks into
// them (and gets a collision event), while the foes pass over them and the
// path search ignores them. Eating is the player's business, so a pellet
// registers for no events itself.
class Pellet : public ks::Object {
public:
    explicit Pellet(ks::Vector position);
};
