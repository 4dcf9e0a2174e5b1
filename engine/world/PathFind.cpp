/*
 * Runs an A* search over grid cells, one expansion per cycleOnce() call. Each step closes the open
 * cell with the least f, tests it for arrival and otherwise offers its unblocked neighbours to
 * reach(), which records cost and parent in m_graph. m_open lists the cells whose nodes are
 * flagged open, so the two must change together. Once m_found is set, getPath() follows the
 * parents back from m_goal.
 */
#include "engine/world/PathFind.h"

#include "engine/core/LogManager.h"
#include "engine/core/Utility.h"
#include "engine/world/Object.h"
#include "engine/world/ObjectList.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/WorldBox.h"
#include "engine/world/WorldManager.h"

#include <algorithm>
#include <cmath>

namespace ks {

namespace {

Vector positionOf(GridCell cell) { return Vector(static_cast<float>(cell.x), static_cast<float>(cell.y)); }

// Whether each cell of the 3 x 3 block around the current cell is blocked,
// asked of the world at most once per expansion: a diagonal step needs the
// answer for the two straight neighbours it passes.
class BlockedCache {
public:
    template <typename Test>
    bool operator()(int dx, int dy, const Test& test) {
        // Offsets -1 to 1 map to indices 0 to 2, so dx = -1, dy = 0 is m_answers[1][0]. A negative
        // entry means not asked yet.
        signed char& answer = m_answers[dy + 1][dx + 1];
        if (answer < 0)
            answer = test() ? 1 : 0;
        return answer == 1;
    }

private:
    signed char m_answers[3][3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
};

} // namespace

PathFind::PathFind(Object* p_owner, Object* p_target, GridCell start, GridCell goal, int width, int height)
    : m_p_owner(p_owner), m_p_target(p_target), m_start(start), m_goal(goal), m_graph(width, height) {
    if (m_graph.contains(m_start)) {
        NodeGraph::Node& start_node = m_graph.at(m_start);
        start_node.g = 0.0f;
        start_node.f = estimate(m_start);
        start_node.parent = m_start;
    }
}

int PathFind::cycleOnce() {
    if (!m_graph.isAllocated()) {
        LogManager::getInstance().writeLog("PathFind::cycleOnce(): node graph not allocated.  Cannot find path.");
        return FAILED;
    }
    // A search that has arrived stays arrived; expanding further could only
    // disturb the way it found.
    if (m_found)
        return FOUND;
    // The start is never put in m_open, so the first step finds the list empty and expands
    // m_start.
    const GridCell current = m_open.empty() ? m_start : *mostPromising();
    close(current);
    if (arrived(current)) {
        m_found = true;
        // With a target, arrival may happen at a cell before the goal. The goal moves there
        // because getPath() starts its walk back from m_goal.
        m_goal = current;
        return FOUND;
    }
    expand(current);
    return m_open.empty() ? FAILED : SEARCHING;
}

std::vector<GridCell>::iterator PathFind::mostPromising() {
    // Scanned from the end so that the latest of equal cells wins.
    auto best = m_open.end() - 1;
    for (auto it = best; it != m_open.begin();) {
        --it;
        if (m_graph.at(*it).f < m_graph.at(*best).f)
            best = it;
    }
    return best;
}

void PathFind::close(GridCell cell) {
    NodeGraph::Node& node = m_graph.at(cell);
    // The start is closed without ever being open, and erasing needs an element that find() really
    // found.
    if (node.open) {
        m_open.erase(std::find(m_open.begin(), m_open.end(), cell));
        node.open = false;
    }
    node.closed = true;
}

bool PathFind::arrived(GridCell cell) const {
    if (cell == m_goal)
        return true;
    // Once forgetTarget() has cleared the pointer, only the exact goal cell counts as arrival.
    return m_p_target &&
           boxIntersectsBox(getWorldBox(m_p_owner, positionOf(cell)), getWorldBox(m_p_target, positionOf(m_goal)));
}

void PathFind::expand(GridCell current) {
    // Offsets are relative to the current cell, so the answers hold for this expansion only.
    BlockedCache blocked;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0)
                continue;
            const GridCell neighbour{current.x + dx, current.y + dy};
            // The order matters: at() needs a cell inside the grid, and the collision query comes
            // last so that closed cells never cost one.
            if (!m_graph.contains(neighbour) || m_graph.at(neighbour).closed ||
                blocked(dx, dy, [&] { return isBlocked(neighbour); }))
                continue;
            const bool diagonal = dx != 0 && dy != 0;
            // A diagonal step may brush past one blocked corner, not squeeze
            // between two.
            if (diagonal &&
                blocked(dx, 0,
                        [&] {
                            return isBlocked({current.x + dx, current.y});
                        }) &&
                blocked(0, dy, [&] {
                    return isBlocked({current.x, current.y + dy});
                }))
                continue;
            reach(neighbour, current, diagonal ? std::sqrt(2.0f) : 1.0f);
        }
    }
}

void PathFind::reach(GridCell neighbour, GridCell current, float step_cost) {
    const float g = m_graph.at(current).g + step_cost;
    NodeGraph::Node& node = m_graph.at(neighbour);
    // A costlier way to an open cell is dropped. From a start at (0, 0), cell (1, 1) opens with g
    // about 1.41; coming through (1, 0) later would make it 2, so the first parent stays. An equal
    // cost replaces the parent.
    if (node.open && g > node.g)
        return;
    if (!node.open) {
        m_open.push_back(neighbour);
        node.open = true;
    }
    node.parent = current;
    node.g = g;
    node.f = g + estimate(neighbour);
}

// Asks the world what the owner would collide with if it stood on the cell. Objects that are not
// HARD never block.
bool PathFind::isBlocked(GridCell cell) const {
    const ObjectList collisions = WorldManager::getInstance().getCollisions(m_p_owner, positionOf(cell));
    for (ObjectListIterator it(&collisions); !it.isDone(); it.next()) {
        const Object* p_o = it.currentObject();
        if (p_o->getSolidness() == HARD)
            return !boxContainsPosition(getWorldBox(p_o), positionOf(m_goal));
    }
    return false;
}

// The straight-line distance, which is never more than the cost of walking to m_goal: 3 across and
// 4 down gives 5, while three diagonal steps and one straight cost about 5.24.
float PathFind::estimate(GridCell cell) const {
    const float dx = static_cast<float>(cell.x) - static_cast<float>(m_goal.x);
    const float dy = static_cast<float>(cell.y) - static_cast<float>(m_goal.y);
    return std::sqrt(dx * dx + dy * dy);
}

Path PathFind::getPath() const {
    if (!m_found)
        return Path();
    std::vector<Vector> points;
    // No way is longer than the grid has cells, so a longer walk means the
    // parents do not lead back to the start.
    const std::int64_t most_steps = static_cast<std::int64_t>(m_graph.getWidth()) * m_graph.getHeight();
    GridCell cell = m_goal;
    // The loop stops on the start without adding it, so it is added afterwards; a search that
    // arrives at its start gives a path of that one point.
    for (std::int64_t steps = 0; cell != m_start; ++steps) {
        if (steps == most_steps || !m_graph.contains(cell)) {
            LogManager::getInstance().writeLog("PathFind::getPath(): Error! The way back does not reach the start.");
            return Path();
        }
        points.push_back(positionOf(cell));
        cell = m_graph.at(cell).parent;
    }
    points.push_back(positionOf(m_start));
    std::reverse(points.begin(), points.end());
    return Path(points);
}

} // namespace ks
