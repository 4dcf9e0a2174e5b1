#pragma once

#include "engine/core/Vector.h"
#include "engine/world/Object.h"
#include "game/ShipHits.h"
#include "game/ShotTarget.h"

namespace ks {
class EventAction;
}

namespace shooter {

class PlayerHitbox;
class Round;

// The ship the person flies, through the game's actions (GameActions.h): it
// moves while a direction is held (the arrows or W, A, S, D by default),
// slows down while "slow" is held (Shift), fires a three-shot volley while
// "fire" is held (Z) and clears the screen of shots when "bomb" is pressed
// (X). Its points, lost ships and bombs are the round's: it reports them to
// the round it flies in. It is hurt only through its hitbox, a smaller
// object dragged along with it.
class Player : public ks::Object, public ShotTarget, public ShipHits {
public:
    // The steps between two volleys, and before the first.
    static constexpr int FIRE_SLOWDOWN = 3;
    // The steps of safety after a lost life.
    static constexpr int INVULNERABLE_STEPS = 90;

    explicit Player(Round& round);
    // Takes the hitbox with it.
    ~Player() override;

    int eventHandler(const ks::Event* p_event) override;

    // A hit on the ship: a life lost (with penalty also 25 points), or the
    // end of the game on the last life. Ignored while invulnerable and once
    // the game has ended.
    void hit(bool penalty) override;
    // Sets the round's score.
    void setScore(int score);
    // An enemy shot that touched the ship, hitbox or not: graze points.
    void takeShot() override;

    // The round's score, spare ships and bombs.
    int getScore() const;
    int getLives() const;
    int getBombs() const;
    int getInvulnerable() const { return m_invulnerable; }
    bool isFocused() const { return m_focus; }
    PlayerHitbox* getHitbox() const { return m_p_hitbox; }

    // Where the ship starts, and starts again after a lost life: the middle
    // of the world, three quarters of the way down.
    static ks::Vector startPosition();

private:
    void step();
    void act(const ks::EventAction& event);
    // Moves the ship and its hitbox, unless the ship would reach an edge.
    void move(float dx, float dy);
    void fire();
    void bomb();
    // Leaves the world (its hitbox with it).
    void leave();

    Round& m_round;
    int m_fire_countdown = FIRE_SLOWDOWN;
    bool m_focus = false;
    // Made with the ship and deleted with it.
    PlayerHitbox* m_p_hitbox;
    int m_invulnerable = 0;
};

} // namespace shooter
