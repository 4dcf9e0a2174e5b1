#pragma once

#include "engine/core/Vector.h"
#include "engine/world/Object.h"

#include <string>

namespace ks {
class EventCollision;
}

namespace shooter {

// A shot: it flies in a straight line at its velocity and removes itself
// when it leaves the world. It starts as an enemy shot with the "bullet"
// sprite; whoever fires it sets its sprite, velocity, owner and altitude.
// Its collisions carry the game's damage rules: the player's shots destroy
// enemies and wear the boss down, enemy shots graze or hit the player, and
// shots never affect shots.
class Bullet : public ks::Object {
public:
    static constexpr int ENEMY_POINTS = 100;
    static constexpr int GRAZE_POINTS = 25;
    static constexpr int BOSS_DAMAGE = 100;

    explicit Bullet(ks::Vector position);

    int eventHandler(const ks::Event* p_event) override;

    // The type of the side that fired the shot: "Player" or "Enemy". The
    // shot then meets only the objects its rules may concern.
    void setOwner(const std::string& owner);
    std::string getOwner() const { return m_owner; }
    bool isGrazed() const { return m_grazed; }

    // Removes a shot that starts wholly outside the world: the world reports
    // only leaving it, so such a shot would otherwise fly on for ever.
    void dropIfOutsideWorld();

private:
    void meetWhatTheRulesConcern();
    void hit(const ks::EventCollision& collision);
    void destroyEnemy(ks::Object* p_a, ks::Object* p_b);
    void damageBoss(ks::Object* p_a, ks::Object* p_b);

    std::string m_owner;
    bool m_grazed = false;
};

} // namespace shooter
