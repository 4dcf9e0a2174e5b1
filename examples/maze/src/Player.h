#pragma once

#include "engine/world/Object.h"

#include <string>

namespace ks {
class EventAction;
class EventCollision;
} // namespace ks

// The one the player steers through the maze. A direction pressed (an arrow
// key, W A S D, or a gamepad's stick or directional pad) chooses the way; the player keeps walking that way one cell at
// a time and turns as soon as the chosen way is open, so a key can be pressed before a corner is reached. Walking into
// a pellet eats it, a foe's touch ends the game, and leaving the maze through the side tunnel comes back in on the
// other side.
class Player : public ks::Object {
public:
    // Starts at the position with the number of pellets the maze holds.
    Player(ks::Vector position, int pellets);

    // Takes action, step, collision and out events (1); other events are
    // not for the player (0).
    int eventHandler(const ks::Event* p_event) override;

private:
    void act(const ks::EventAction& event);
    void step();
    void collide(const ks::EventCollision& event);
    // The side tunnel: the world sends an out event once the player has
    // walked off one edge, and the player comes in at the other.
    void wrapAround();
    void eat(ks::Object* p_pellet);
    // Clears the maze and shows how the game ended; the result is one word
    // ("won", "caught" or "quit").
    void endGame(const std::string& result);

    // Where the player is walking, and the turn asked for (one cell long).
    ks::Vector m_heading;
    ks::Vector m_wanted;
    int m_move_countdown = 0;
    int m_pellets_left;
    int m_score = 0;
    // Several collisions can arrive in one step; the game ends once.
    bool m_ended = false;
};
