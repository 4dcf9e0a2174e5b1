/*
 * Turns the text picture into the objects of a level, and takes them away again. The whole picture
 * is read before anything is made, because a wall's line depends on the cells to its right and
 * below it. One pass then creates walls, pellets and foes and remembers where the player starts;
 * the player, score display and pause follow. No pointers are kept: clearMaze() finds the objects
 * by type name, so a new kind of level object must be added to isLevelObject() or it outlasts the
 * game.
 */
#include "Maze.h"

#include "Foe.h"
#include "MazeTypes.h"
#include "Pause.h"
#include "Pellet.h"
#include "Player.h"
#include "Wall.h"

#include "engine/core/LogManager.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/ViewObject.h"
#include "engine/world/WorldManager.h"

#include <fstream>
#include <vector>

namespace {

// The screen row of the picture's first row.
const int MAZE_TOP = 3;
// The foes set off one after another, this many steps apart, which gives
// the player a moment to get going.
const int FOE_DELAY_STEPS = 45;

void createScoreDisplay() {
    ks::ViewObject* p_score = new ks::ViewObject;
    p_score->setType(SCORE_TYPE);
    // This must be the label that Player::eat() puts in its view events, or the points would not
    // reach the display.
    p_score->setViewString(SCORE_LABEL);
    p_score->setValue(0);
    p_score->setColor(ks::YELLOW);
    p_score->setLocation(ks::TOP_CENTER);
}

bool isWallAt(const std::vector<std::string>& rows, std::size_t x, std::size_t y) {
    // The row is checked first, since rows[y] may only be read when it exists. Each row is
    // measured by its own length, so rows may differ in width.
    return y < rows.size() && x < rows[y].size() && rows[y][x] == '#';
}

// The walls beside a wall cell; a cell off the picture is no wall.
WallJoins joinsAt(const std::vector<std::string>& rows, std::size_t x, std::size_t y) {
    // The values follow the field order of WallJoins: left, up, right, down. The coordinates are
    // unsigned, so 0 - 1 would wrap to a huge number; the tests against 0 keep that from being
    // used.
    return {x > 0 && isWallAt(rows, x - 1, y), y > 0 && isWallAt(rows, x, y - 1), isWallAt(rows, x + 1, y),
            isWallAt(rows, x, y + 1)};
}

bool isLevelObject(const std::string& type) {
    return type == WALL_TYPE || type == PELLET_TYPE || type == PLAYER_TYPE || type == FOE_TYPE || type == SCORE_TYPE ||
           type == PAUSE_TYPE;
}

} // namespace

int buildMaze(const std::string& filename) {
    ks::LogManager& log = ks::LogManager::getInstance();
    std::ifstream file(filename);
    std::vector<std::string> rows;
    for (std::string row; std::getline(file, row);)
        rows.push_back(row);
    // A file that cannot be opened yields no rows, just like an empty one, so both end here.
    if (rows.empty()) {
        log.writeLog("buildMaze(): Error! Cannot read the maze '%s'.", filename.c_str());
        return -1;
    }
    // The player needs the number of pellets, so it is made after them.
    int pellets = 0;
    int foes = 0;
    ks::Vector player_start;
    bool has_player = false;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            // Column 5 of the picture's row 2 becomes position (5, 5).
            const ks::Vector position(static_cast<float>(x), static_cast<float>(y + MAZE_TOP));
            switch (rows[y][x]) {
            case '#': new Wall(position, joinsAt(rows, x, y)); break;
            case '.':
                new Pellet(position);
                ++pellets;
                break;
            // Counted up before the multiplication: the first foe met, reading row by row, waits
            // 45 steps, the second 90.
            case 'F': new Foe(position, ++foes * FOE_DELAY_STEPS); break;
            case 'P':
                // If the picture has several, the last one read wins.
                player_start = position;
                has_player = true;
                break;
            default: break;
            }
        }
    }
    if (!has_player) {
        log.writeLog("buildMaze(): Error! The maze '%s' has no player (P).", filename.c_str());
        // Walls, pellets and foes were already created in the pass above, so they have to go
        // again.
        clearMaze();
        return -1;
    }
    new Player(player_start, pellets);
    createScoreDisplay();
    new Pause;
    log.writeLog("buildMaze(): %d pellets and %d foes.", pellets, foes);
    return 0;
}

void clearMaze() {
    ks::WorldManager& world = ks::WorldManager::getInstance();
    const ks::ObjectList everything = world.getAllObjects(true);
    for (ks::ObjectListIterator it(&everything); !it.isDone(); it.next())
        if (isLevelObject(it.currentObject()->getType()))
            world.markForDelete(it.currentObject());
}
