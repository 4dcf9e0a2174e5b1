#pragma once

#include "engine/core/Manager.h"
#include "engine/core/Vector.h"

#include <vector>

namespace ks {

class Object;
class PathFind;

/// Runs the path searches under way in whatever time the game loop has left
/// in a step, so that a long search never stalls a frame. When a search ends,
/// found or not, its owner receives a path event with the outcome; the
/// object's own handler then follows a found path and discards the search.
/// The searches belong to their owner objects, not to the manager.
class PathManager : public Manager {
public:
    /// The one instance.
    static PathManager& getInstance();

    /// Takes a tenth of the frame time as the least time a cycle may spend.
    int startUp() override;
    void shutDown() override;

    /// Starts a search for the object from its cell to the cell of the goal,
    /// over the grid of the world's boundary, one cell per whole space. With
    /// a target, reaching any cell where the object would overlap the target
    /// placed at the goal counts as arrival. The search replaces one the
    /// object already has. -1, with a log line, for a null object or one
    /// outside the grid.
    int findPath(Object* p_o, Vector goal, Object* p_target = nullptr);

    /// Advances the searches, pass after pass, until the budget in
    /// milliseconds (at least the minimum cycle time) is spent or none is
    /// left. A first pass is always made, so searches progress even in a
    /// step with no time to spare.
    void cycle(int budget);

    /// Takes the search off the list; 0, or -1 when it is null or not listed.
    /// The search is not deleted.
    int removePathFind(const PathFind* p_path_find);
    /// Called as an object goes away: searches heading for it as their
    /// target forget it.
    void forgetTarget(const Object* p_target);

    /// The number of searches under way.
    int getSearchCount() const { return static_cast<int>(m_searches.size()); }
    /// The least time a cycle spends, in milliseconds.
    int getMinimumCycleTime() const { return m_minimum_cycle_time; }

private:
    PathManager();

    // Takes the search off the list, then tells its owner the outcome.
    // The owner may delete the search, so it is not touched afterwards.
    void finish(PathFind* p_path_find, int status);

    std::vector<PathFind*> m_searches;
    int m_minimum_cycle_time = 0;
};

} // namespace ks
