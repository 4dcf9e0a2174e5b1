#include "engine/world/PathManager.h"

#include "engine/core/Box.h"
#include "engine/core/Clock.h"
#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/world/EventPath.h"
#include "engine/world/Object.h"
#include "engine/world/PathFind.h"
#include "engine/world/WorldManager.h"

#include <algorithm>
#include <cmath>

namespace ks {

namespace {

// Cells farther out than this cannot matter to any grid that fits in
// memory; holding coordinates within it keeps them safely inside an int.
constexpr float CELL_LIMIT = 1000000.0f;

// The whole number nearest the coordinate, held within the cell limit
// (not-a-number counts as the lowest).
int nearestCell(float coordinate) {
    const float rounded = std::floor(coordinate + 0.5f);
    if (!(rounded > -CELL_LIMIT))
        return static_cast<int>(-CELL_LIMIT);
    return static_cast<int>(std::min(rounded, CELL_LIMIT));
}

GridCell cellAt(Vector position) { return GridCell{nearestCell(position.getX()), nearestCell(position.getY())}; }

// The number of whole spaces in a boundary extent, within the cell limit.
int wholeSpaces(float extent) {
    if (!(extent > 0.0f))
        return 0;
    return static_cast<int>(std::min(extent, CELL_LIMIT));
}

int elapsedMilliseconds(const Clock& clock) { return clock.elapsed() / 1000; }

} // namespace

PathManager::PathManager() { setType("PathManager"); }

PathManager& PathManager::getInstance() {
    static PathManager path_manager;
    return path_manager;
}

int PathManager::startUp() {
    if (isStarted()) {
        LogManager::getInstance().writeLog("PathManager::startup(): already started.");
        return 0;
    }
    m_minimum_cycle_time = Config::getInstance().getFrameTime() / 10;
    Manager::startUp();
    LogManager::getInstance().writeLog(5, "PathManager::startUp(): successfully started.");
    return 0;
}

void PathManager::shutDown() {
    Manager::shutDown();
    LogManager::getInstance().writeLog(5, "PathManager::shutDown(): successfully stopped.");
}

int PathManager::findPath(Object* p_o, Vector goal, Object* p_target) {
    LogManager& log = LogManager::getInstance();
    if (!p_o) {
        log.writeLog("PathManager::findPath(): Error! No object to find a path for.");
        return -1;
    }
    const Box boundary = WorldManager::getInstance().getBoundary();
    const int width = wholeSpaces(boundary.getHorizontal());
    const int height = wholeSpaces(boundary.getVertical());
    const GridCell start = cellAt(p_o->getPosition());
    if (start.x < 0 || start.y < 0 || start.x >= width || start.y >= height) {
        log.writeLog("PathManager::findPath(): Error! Object %d at cell (%d,%d) is outside the %d x %d grid.",
                     p_o->getId(), start.x, start.y, width, height);
        return -1;
    }
    PathFind* p_search = new PathFind(p_o, p_target, start, cellAt(goal), width, height);
    p_o->setPathFind(p_search);
    m_searches.push_back(p_search);
    return 0;
}

void PathManager::cycle(int budget) {
    if (m_searches.empty())
        return;
    const int limit = std::max(m_minimum_cycle_time, budget);
    const Clock clock;
    do {
        // Finished searches leave the list as they are served, so its
        // length is read anew each time.
        for (std::size_t i = 0; i < m_searches.size(); ++i) {
            PathFind* p_search = m_searches[i];
            const int status = p_search->cycleOnce();
            if (status != PathFind::SEARCHING)
                finish(p_search, status);
            if (elapsedMilliseconds(clock) > limit)
                break;
        }
    } while (!m_searches.empty() && elapsedMilliseconds(clock) < limit);
    if (elapsedMilliseconds(clock) > limit)
        LogManager::getInstance().writeLog(5, "PathManager::cycle(): cycle time %d exceeded.", limit);
}

void PathManager::finish(PathFind* p_path_find, int status) {
    // Off the list first, so that an owner that keeps the search is not
    // served again.
    removePathFind(p_path_find);
    EventPath event;
    event.setStatus(status);
    event.setPath(p_path_find->getPath());
    p_path_find->getObject()->eventHandler(&event);
}

int PathManager::removePathFind(const PathFind* p_path_find) {
    if (!p_path_find)
        return -1;
    const auto removed = std::remove(m_searches.begin(), m_searches.end(), p_path_find);
    if (removed == m_searches.end())
        return -1;
    m_searches.erase(removed, m_searches.end());
    return 0;
}

void PathManager::forgetTarget(const Object* p_target) {
    for (PathFind* p_search : m_searches)
        if (p_search->getTarget() == p_target)
            p_search->forgetTarget();
}

} // namespace ks
