#pragma once

#include "engine/world/Object.h"
#include "game/ShotTarget.h"

namespace shooter {

class ShipHits;

// The small part of the ship that can be hurt. Shots that touch the ship
// but miss the hitbox only graze it. Running into an enemy or the boss
// costs a life. The ship owns it: it goes when the ship goes.
class PlayerHitbox : public ks::Object, public ShotTarget {
public:
    PlayerHitbox(ShipHits& ship, ks::Vector position);

    int eventHandler(const ks::Event* p_event) override;
    // An enemy shot on the hitbox: a hit on the ship, with the penalty.
    void takeShot() override;

private:
    ShipHits& m_ship;
};

} // namespace shooter
