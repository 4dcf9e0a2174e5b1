#pragma once

#include "engine/core/Box.h"
#include "engine/core/Vector.h"
#include "engine/world/EventManager.h"
#include "engine/world/ObjectList.h"
#include "engine/world/SceneGraph.h"

#include <deque>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace ks {

class Object;

/// Owns the game world: every object (indexed by the scene graph), the objects
/// waiting to be deleted, the world's boundary and the view, the part of the
/// world the window shows. Each turn of the game loop it moves the active
/// objects through the collision rules and deletes what was marked, then
/// draws the visible objects altitude by altitude. It also delivers the
/// world's own broadcast events (every type that no other manager produces).
class WorldManager : public EventManager {
public:
    /// The one instance.
    static WorldManager& getInstance();

    int startUp() override;
    /// Stops the manager, then deletes every object still in the world.
    void shutDown() override;
    /// Every event type except keyboard and mouse input, steps, and the
    /// collision and out events, which go straight to the objects concerned.
    bool isValid(const std::string& event_type) const override;

    /// @name Entering and leaving the world
    /// Called by the object's constructor and destructor.
    /// @{

    /// Files the object in the scene graph; 0 or -1.
    int insertObject(Object* p_o);
    /// Takes the object out of the scene graph, and out of the view's
    /// following; 0 or -1.
    int removeObject(Object* p_o);
    /// @}

    /// Defers deleting the object to the end of this turn's update. Marking an
    /// object twice is harmless: it is deleted once.
    int markForDelete(Object* p_o);

    /// Moves the object to where, unless a collision blocks it; sends the
    /// collision and out events the move causes. 0 when the object was
    /// placed (possibly at a slide position), -1 when it stayed put. Objects
    /// it does not meet (Object::meets) neither block it nor get events.
    int moveObject(Object* p_o, Vector where);
    /// The solid objects, other than the object itself, that its box would
    /// overlap at where and that it meets, in solid-list order.
    ObjectList getCollisions(const Object* p_o, Vector where) const;

    /// Collision queries read only the solid objects filed near the place in
    /// question in a grid over the boundary (the broad phase, on by default),
    /// or, with it off, test every solid object, as a reference to compare
    /// against. The answers are the same either way.
    void setBroadPhase(bool broad_phase);
    /// Whether collision queries use the grid (the broad phase).
    bool getBroadPhase() const { return m_scene_graph.isGridUsed(); }
    /// The side of the grid's cells in spaces; larger boundaries may get
    /// larger cells.
    void setBroadPhaseCellSize(float cell_size);

    /// One turn of the world: moves, path steps, acceleration, deletions.
    void update();
    /// Draws the visible objects within the view, lowest altitude first,
    /// then the overlay.
    void draw();
    /// What a game draws over every object in each step that belongs to no
    /// object, such as a notice that a replay is playing; it draws in screen
    /// cells. Empty draws nothing.
    void setOverlay(std::function<void()> overlay) { m_overlay = std::move(overlay); }

    /// A copy of the active objects, followed by the inactive ones if asked.
    ObjectList getAllObjects(bool include_inactive = false) const;
    /// A copy of the active objects of that type.
    ObjectList objectsOfType(const std::string& type);
    /// The world's index of its objects.
    SceneGraph& getSceneGraph() { return m_scene_graph; }
    /// The world's index of its objects, to read.
    const SceneGraph& getSceneGraph() const { return m_scene_graph; }

    /// The grid of the broad phase is laid over the boundary.
    void setBoundary(Box boundary);
    /// The world's extent; objects that leave it get an out event.
    Box getBoundary() const { return m_boundary; }
    /// Sets the part of the world the window shows, and the display's view origin.
    void setView(Box view);
    /// The part of the world the window shows.
    Box getView() const { return m_view; }
    /// Centres the view on the position, kept within the boundary.
    void setViewPosition(Vector centre);
    /// The fraction of the view, per axis, inside which a followed object may
    /// move without moving the view. Values outside 0..1 are kept but warned of.
    void setViewSlack(Vector slack);
    /// The fraction of the view, per axis, within which a followed object moves freely.
    Vector getViewSlack() const { return m_view_slack; }
    /// Makes the view follow the object (null stops following): the view is
    /// centred on it now and kept on it, within the slack, as it moves. The
    /// object is forgotten when it leaves the world.
    void setViewFollowing(Object* p_o);
    /// The object the view follows, or null.
    Object* getViewFollowing() const { return m_p_view_following; }

private:
    WorldManager();

    // Re-centres the view, with slack, on the followed object's position.
    void followWithView(Vector position);
    // Fills the list with what getCollisions gives, in that order.
    void findCollisions(const Object* p_o, Vector where, std::vector<Object*>& collisions) const;
    // Where a HARD mover that avoids collisions slides to along the HARD
    // obstacle it ran into, keeping its speed.
    Vector slidePosition(const Object* p_o, const Object* p_obstacle) const;

    SceneGraph m_scene_graph;
    ObjectList m_deletions;
    // The same objects, to find at once whether one is marked already.
    std::unordered_set<const Object*> m_marked;
    Object* m_p_view_following = nullptr;
    Box m_boundary;
    Box m_view;
    Vector m_view_slack;
    float m_cell_size;
    // findCollisions' working space: the objects found with their places in
    // the solid list, kept to save an allocation per query.
    mutable std::vector<std::pair<int, Object*>> m_ordered;
    // The collision lists of the moves under way, one per level of moves
    // made from event handlers during a move; kept to save an allocation per
    // move. A deque, so that a deeper level never moves the lists above it.
    std::deque<std::vector<Object*>> m_collision_lists;
    std::size_t m_move_depth = 0;
    std::function<void()> m_overlay;
};

} // namespace ks
