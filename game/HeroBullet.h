#pragma once

#include "game/Bullet.h"

namespace shooter {

// The player's centre shot: a bullet with a type of its own, so that it is
// told apart from the side shots (the game-over clean-up leaves it to fly
// out of the world).
class HeroBullet : public Bullet {
public:
    explicit HeroBullet(ks::Vector position);
};

} // namespace shooter
