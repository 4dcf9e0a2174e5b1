#pragma once

#include "engine/core/Vector.h"
#include "engine/world/Object.h"
#include "game/ShotTarget.h"

#include <string>

namespace ks {
class EventAction;
}
class PlayerHitbox;

// The labels of the heads-up display the player keeps up to date.
inline const std::string LIVES_LABEL = "Lives:";
inline const std::string BOMBS_LABEL = "Bombs:";
inline const std::string SCORE_LABEL = "Score:";

// The ship the person flies, through the game's actions (GameActions.h): it
// moves while a direction is held (the arrows or W, A, S, D by default), slows
// down while "slow" is held (Shift), fires a three-shot volley while "fire" is
// held (Z) and clears the screen of shots when "bomb" is pressed (X). It keeps the lives, bombs and score and reports
// every change to the heads-up display through view events. It is hurt only
// through its hitbox, a smaller object dragged along with it.
class Player : public ks::Object, public ShotTarget {
public:
    // The steps between two volleys, and before the first.
    static constexpr int FIRE_SLOWDOWN = 3;
    // The steps of safety after a lost life.
    static constexpr int INVULNERABLE_STEPS = 90;

    Player();
    // Takes the hitbox with it.
    ~Player() override;

    int eventHandler(const ks::Event* p_event) override;

    // A hit on the ship: a life lost (with penalty also 25 points), or the
    // end of the game on the last life. Ignored while invulnerable and once
    // the game has ended.
    void hit(bool penalty);
    void setScore(int score);
    // An enemy shot that touched the ship, hitbox or not: graze points.
    void takeShot() override;

    int getScore() const { return m_score; }
    int getLives() const { return m_lives; }
    int getBombs() const { return m_bombs; }
    int getInvulnerable() const { return m_invulnerable; }
    bool isFocused() const { return m_focus; }
    PlayerHitbox* getHitbox() const { return m_p_hitbox; }
    // Called by the hitbox as it goes.
    void forgetHitbox() { m_p_hitbox = nullptr; }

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
    // Leaves the world and starts the game-over sequence.
    void endGame();

    int m_fire_countdown = FIRE_SLOWDOWN;
    bool m_focus = false;
    int m_lives = 3;
    PlayerHitbox* m_p_hitbox = nullptr;
    int m_invulnerable = 0;
    int m_bombs = 3;
    int m_score = 0;
    // Set by the fatal hit or Q: later hits in the same step change nothing.
    bool m_game_ended = false;
};
