#include "Wall.h"

#include "MazeTypes.h"

#include "engine/presentation/DisplayManager.h"

namespace {

// The line for each set of joins, by the sum of left 1, up 2, right 4 and
// down 8. A wall with no wall beside it is a block.
const char32_t LINES[16] = {U'█', U'╴', U'╵', U'┘', U'╶', U'─', U'└', U'┴',
                            U'╷', U'┐', U'│', U'┤', U'┌', U'┬', U'├', U'┼'};

char32_t lineFor(WallJoins joins) {
    return LINES[(joins.left ? 1 : 0) + (joins.up ? 2 : 0) + (joins.right ? 4 : 0) + (joins.down ? 8 : 0)];
}

} // namespace

Wall::Wall(ks::Vector position, WallJoins joins) : m_line(lineFor(joins)) {
    setType(WALL_TYPE);
    setBox(cellBox());
    setSolidness(ks::HARD);
    setPosition(position);
}

int Wall::draw() { return ks::DisplayManager::getInstance().drawCharacter(getPosition(), m_line, ks::BLUE); }
