#pragma once

#include "engine/world/Object.h"
#include "game/ShotTarget.h"

class Player;

// The small part of the ship that can be hurt. Shots that touch the ship
// but miss the hitbox only graze it. Running into an enemy or the boss
// costs a life.
class PlayerHitbox : public ks::Object, public ShotTarget {
public:
    explicit PlayerHitbox(Player* p_player);
    // Lets the player know it has no hitbox any more.
    ~PlayerHitbox() override;

    int eventHandler(const ks::Event* p_event) override;
    // An enemy shot on the hitbox: a hit on the ship, with the penalty.
    void takeShot() override;

    Player* getPlayer() const { return m_p_player; }
    // Called by the player as it goes.
    void forgetPlayer() { m_p_player = nullptr; }

private:
    Player* m_p_player;
};
