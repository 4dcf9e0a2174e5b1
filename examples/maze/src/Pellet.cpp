#include "Pellet.h"

#include "MazeTypes.h"

Pellet::Pellet(ks::Vector position) {
    setType(PELLET_TYPE);
    setSprite("pellet");
    setBox(cellBox());
    setSolidness(ks::SOFT);
    // Drawn below the player and the foes that walk over it.
    setAltitude(0);
    setPosition(position);
}
