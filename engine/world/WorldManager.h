#pragma once

#include "engine/core/Box.h"
#include "engine/core/Vector.h"
#include "engine/world/EventManager.h"
#include "engine/world/ObjectList.h"
#include "engine/world/SceneGraph.h"

#include <string>

namespace ks {

class Object;

// Owns the game world: every object (indexed by the scene graph), the objects
// waiting to be deleted, the world's boundary and the view, the part of the
// world the window shows. Each turn of the game loop it moves the active
// objects through the collision rules and deletes what was marked, then
// draws the visible objects altitude by altitude. It also delivers the
// world's own broadcast events (every type that no other manager produces).
class WorldManager : public EventManager {
public:
    static WorldManager& getInstance();

    int startUp() override;
    // Stops the manager, then deletes every object still in the world.
    void shutDown() override;
    // Every event type except input, steps, and the collision and out
    // events, which go straight to the objects concerned.
    bool isValid(const std::string& event_type) const override;

    // Called by the object's constructor and destructor.
    int insertObject(Object* p_o);
    int removeObject(Object* p_o);

    // Defers deleting the object to the end of this turn's update. Marking an
    // object twice is harmless: it is deleted once.
    int markForDelete(Object* p_o);

    // Moves the object to where, unless a collision blocks it; sends the
    // collision and out events the move causes. 0 when the object was
    // placed (possibly at a slide position), -1 when it stayed put.
    int moveObject(Object* p_o, Vector where);
    // The solid objects, other than the object itself, that its box would
    // overlap at where, in solid-list order.
    ObjectList getCollisions(const Object* p_o, Vector where) const;

    // One turn of the world: moves, path steps, acceleration, deletions.
    void update();
    // Draws the visible objects within the view, lowest altitude first.
    void draw();

    // A copy of the active objects, followed by the inactive ones if asked.
    ObjectList getAllObjects(bool include_inactive = false) const;
    ObjectList objectsOfType(const std::string& type);
    SceneGraph& getSceneGraph() { return m_scene_graph; }

    void setBoundary(Box boundary) { m_boundary = boundary; }
    Box getBoundary() const { return m_boundary; }
    void setView(Box view);
    Box getView() const { return m_view; }
    // Centres the view on the position, kept within the boundary.
    void setViewPosition(Vector centre);
    // The fraction of the view, per axis, inside which a followed object may
    // move without moving the view. Values outside 0..1 are kept but warned of.
    void setViewSlack(Vector slack);
    Vector getViewSlack() const { return m_view_slack; }
    // Makes the view follow the object (null stops following): the view is
    // centred on it now and kept on it, within the slack, as it moves. The
    // object is forgotten when it leaves the world.
    void setViewFollowing(Object* p_o);
    Object* getViewFollowing() const { return m_p_view_following; }

private:
    WorldManager();

    // Re-centres the view, with slack, on the followed object's position.
    void followWithView(Vector position);
    // Where a HARD mover that avoids collisions slides to along the HARD
    // obstacle it ran into, keeping its speed.
    Vector slidePosition(const Object* p_o, const Object* p_obstacle) const;

    SceneGraph m_scene_graph;
    ObjectList m_deletions;
    Object* m_p_view_following = nullptr;
    Box m_boundary;
    Box m_view;
    Vector m_view_slack;
};

} // namespace ks
