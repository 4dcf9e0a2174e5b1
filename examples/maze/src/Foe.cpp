#include "Foe.h"

#include "MazeTypes.h"

#include "engine/core/EventStep.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/PathFind.h"
#include "engine/world/WorldManager.h"

#include <cmath>

namespace {

// Steps between two searches: the foe follows the player's new place about
// three times a second.
const int SEARCH_STEPS = 10;
// Cells a step: a quarter, a little slower than the player's third.
const float SPEED = 0.25f;

// The path search works on whole cells: cell (x, y) is the position (x, y).
ks::GridCell cellOf(ks::Vector position) {
    return ks::GridCell{static_cast<int>(std::lround(position.getX())), static_cast<int>(std::lround(position.getY()))};
}

} // namespace

Foe::Foe(ks::Vector position, int delay) : m_search_countdown(delay) {
    setType(FOE_TYPE);
    setSprite("foe");
    setBox(cellBox());
    setSolidness(ks::SOFT);
    setAltitude(ks::MAX_ALTITUDE - 1);
    setSpeed(SPEED);
    setPosition(position);
    registerInterest(ks::STEP_EVENT);
}

int Foe::eventHandler(const ks::Event* p_event) {
    if (!p_event->as<ks::EventStep>())
        return 0;
    if (--m_search_countdown <= 0) {
        m_search_countdown = SEARCH_STEPS;
        chase();
    }
    return 1;
}

void Foe::chase() {
    ks::WorldManager& world = ks::WorldManager::getInstance();
    const ks::ObjectList players = world.objectsOfType(PLAYER_TYPE);
    if (players.isEmpty())
        return;
    const ks::Object* p_player = ks::ObjectListIterator(&players).currentObject();
    // The search covers the world's boundary, one cell per space; the walls
    // are HARD objects, so it goes round them. The player is HARD too, but a
    // HARD object on the goal does not block it.
    const ks::Box boundary = world.getBoundary();
    ks::PathFind search(this, nullptr, cellOf(getPosition()), cellOf(p_player->getPosition()),
                        static_cast<int>(boundary.getHorizontal()), static_cast<int>(boundary.getVertical()));
    // The search is run to its end at once, rather than handed to the path
    // manager, which spreads searches over the time left in each step: the
    // maze is small enough to search within a step, and a foe that always
    // turns at the same step lets a recorded game play back the same way.
    int status = ks::PathFind::SEARCHING;
    while (status == ks::PathFind::SEARCHING)
        status = search.cycleOnce();
    if (status != ks::PathFind::FOUND)
        return;
    // The world moves a foe that follows a path towards each point in turn
    // at its speed, and stops it at the last.
    setPath(search.getPath());
    setFollowPath(true);
}
