#include "Wall.h"

#include "MazeTypes.h"

Wall::Wall(ks::Vector position) {
    setType(WALL_TYPE);
    setSprite("wall");
    setBox(cellBox());
    setSolidness(ks::HARD);
    setPosition(position);
}
