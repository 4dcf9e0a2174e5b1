#pragma once

#include "engine/world/Object.h"

// Which of a wall cell's four neighbours are walls too.
struct WallJoins {
    bool left = false;
    bool up = false;
    bool right = false;
    bool down = false;
};

// One cell of the maze's walls, drawn as the box-drawing line that joins the
// walls beside it, so the maze's walls are drawn as lines. Walls are HARD,
// so the world refuses to move the player into them, and the path search
// steers the foes around them. They have no behaviour, so they register for
// no events.
class Wall : public ks::Object {
public:
    Wall(ks::Vector position, WallJoins joins);

    int draw() override;

private:
    char32_t m_line;
};
