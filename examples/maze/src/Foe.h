#pragma once

#include "engine/world/Object.h"

// A foe that hunts the player. Every so often it searches the maze for the
// shortest way to the player's cell with the engine's path finding and
// walks that path; between searches it keeps to the last one, so a quick
// player can slip away round a loop. Foes are SOFT: they pass over pellets,
// and their touch reaches the player as a collision event. A path may step
// diagonally past a wall's corner, which a SOFT foe simply brushes over.
class Foe : public ks::Object {
public:
    // The first search comes after the delay in steps, so that the foes set
    // off one after another.
    Foe(ks::Vector position, int delay);

    // Takes step events (1); other events are not for the foe (0).
    int eventHandler(const ks::Event* p_event) override;

private:
    // Finds the way to the player and starts walking it.
    void chase();

    int m_search_countdown;
};
