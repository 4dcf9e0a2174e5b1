#pragma once

#include "engine/core/Vector.h"
#include "engine/world/GridCell.h"
#include "engine/world/NodeGraph.h"
#include "engine/world/Path.h"

#include <vector>

namespace ks {

class Object;

/// One best-first (A*) search for a path over the whole-space cells of the
/// world, advanced one expansion at a time so that a long search can be
/// spread over many steps. A cell is blocked when the owner placed there
/// would overlap a HARD object that does not cover the goal, so a goal inside
/// a HARD object can still be reached. With a target object, arriving at any
/// cell where the owner would overlap the target placed at the goal counts.
/// The search belongs to its owner object, which deletes it.
class PathFind {
public:
    /// @name Results of one search step.
    /// @{

    static constexpr int FAILED = 0;    ///< No path: nothing is left to expand.
    static constexpr int SEARCHING = 1; ///< Not done yet.
    static constexpr int FOUND = 2;     ///< The path is found.
    /// @}

    /// A search for the owner from the start to the goal over a grid of
    /// width x height cells; the target may be null. A grid without cells
    /// leaves the node graph absent, and the search fails at its first step.
    PathFind(Object* p_owner, Object* p_target, GridCell start, GridCell goal, int width, int height);
    PathFind(const PathFind&) = delete;
    PathFind& operator=(const PathFind&) = delete;

    /// Expands the most promising open cell: FOUND on arrival, FAILED when
    /// nothing is left to expand (or there is no node graph), else SEARCHING.
    int cycleOnce();

    /// Once found, the cells from the start to the goal as positions, at
    /// index 0; otherwise an empty path.
    Path getPath() const;

    /// The owner, whose path is searched for.
    Object* getObject() const { return m_p_owner; }
    /// The target object, or null.
    Object* getTarget() const { return m_p_target; }
    /// Drops the target, which is going away; the search carries on to the goal.
    void forgetTarget() { m_p_target = nullptr; }
    /// The cell the search starts from.
    GridCell getStart() const { return m_start; }
    /// The cell the search goes to.
    GridCell getGoal() const { return m_goal; }

private:
    // The open cell with the smallest f; among equals, the latest opened.
    std::vector<GridCell>::iterator mostPromising();
    void close(GridCell cell);
    bool arrived(GridCell cell) const;
    void expand(GridCell current);
    // Opens the neighbour or records a way to it that is no worse than the
    // one known.
    void reach(GridCell neighbour, GridCell current, float step_cost);
    bool isBlocked(GridCell cell) const;
    float estimate(GridCell cell) const;

    Object* m_p_owner;
    Object* m_p_target;
    GridCell m_start;
    GridCell m_goal;
    NodeGraph m_graph;
    // Cells found but not yet expanded, in the order they were opened.
    std::vector<GridCell> m_open;
    bool m_found = false;
};

} // namespace ks
