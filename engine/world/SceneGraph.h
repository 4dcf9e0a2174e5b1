#pragma once

#include "engine/world/CollisionGrid.h"
#include "engine/world/Object.h"
#include "engine/world/ObjectList.h"
#include "engine/world/SlotList.h"

#include <string>
#include <unordered_map>

namespace ks {

/// The world's index of its objects. Each object sits in several lists at
/// once so that every per-step job walks only what it concerns: the update
/// walks the active objects, collision tests the solid ones, drawing the
/// visible ones altitude by altitude, and the game can ask for the objects of
/// one type. The lists hold pointers only; the world manager owns the objects.
/// Each object remembers its place in every list, so filing and re-filing it
/// costs no search however many objects there are.
///
/// The solid objects are also filed in a collision grid by where they are,
/// unless the grid is turned off; collision queries then read only the
/// objects near the place in question.
///
/// The update operations are called by the object's setters before the field
/// changes: they read the old value from the object and take the new one as an
/// argument, and the setter commits the change only when they succeed.
class SceneGraph {
public:
    /// A scene graph without objects.
    SceneGraph();

    /// Files the object in every list its activity, type, visibility,
    /// altitude and solidness call for; 0, or -1 when a list refused it.
    int insertObject(Object* p_o);
    /// Takes the object out of every list it is filed in, trying all of them
    /// even after a failure; 0, or -1 when it was missing from one.
    int removeObject(Object* p_o);

    /// Copies, so callers may walk them while the world changes.
    ObjectList activeObjects() const { return m_objects.toObjectList(); }
    /// A copy of the inactive objects.
    ObjectList inactiveObjects() const { return m_inactive_objects.toObjectList(); }
    /// A copy of the visible objects at the altitude; empty, with a warning,
    /// for an altitude outside 0..MAX_ALTITUDE.
    ObjectList visibleObjects(int altitude) const;
    /// A copy of the solid (HARD or SOFT) active objects.
    ObjectList solidObjects() const { return m_solid_objects.toObjectList(); }
    /// Creates an empty entry for a type no object has yet.
    ObjectList objectsOfType(const std::string& type);
    /// The number of types the type map has entries for.
    int getTypeCount() const { return static_cast<int>(m_type_map.size()); }

    /// The lists themselves, for the world's own walks (SlotListWalk), which
    /// see a list as it was when they began, as a copy would be.
    SlotList& activeList() { return m_objects; }
    /// The solid objects' list itself.
    const SlotList& solidList() const { return m_solid_objects; }
    /// Null for an altitude outside 0..MAX_ALTITUDE.
    SlotList* visibleList(int altitude);

    /// The collision grid over the area, with cells of cell_size spaces.
    void setGridArea(const Box& area, float cell_size);
    /// Turns the grid on (filing every solid object) or off (forgetting them).
    void setGridUsed(bool used);
    /// Whether solid objects are filed in the collision grid.
    bool isGridUsed() const { return m_grid_used; }
    /// The collision grid, for collision queries.
    const CollisionGrid& getGrid() const { return m_grid; }
    /// Files the object in the grid again after its position changed.
    void objectMoved(Object* p_o);
    /// Files the object in the grid under its new collision kind; it was
    /// filed under the old one.
    void objectKindChanged(Object* p_o, int old_kind) { m_grid.kindChanged(p_o, old_kind); }

    /// @name Re-filing before a change
    /// Each re-files the object for the new value of one property, before the
    /// object stores it; 0, or -1 when the object could not be re-filed.
    /// @{

    /// Moves the object between the active lists and the inactive one.
    int updateActive(Object* p_o, bool new_active);
    /// Adds the object to its altitude's visible list or takes it out.
    int updateVisible(Object* p_o, bool new_visible);
    /// Adds the object to the solid objects (and the grid) or takes it out.
    int updateSolidness(Object* p_o, Solidness new_solidness);
    /// Moves the object to the new altitude's visible list.
    int updateAltitude(Object* p_o, int new_altitude);
    /// Moves the object to the new type's list.
    int updateType(Object* p_o, const std::string& new_type);
    /// @}

    /// Empties the type map and logs the scene graph's configuration; 0.
    int startUp();
    /// Empties the type map.
    void shutDown();

private:
    SlotList& typeList(const std::string& type);
    // The solid list and, when used, the grid together.
    int insertSolid(Object* p_o);
    int removeSolid(Object* p_o);
    void refileGrid();
    int deactivate(Object* p_o);
    int activate(Object* p_o);

    SlotList m_objects;
    SlotList m_solid_objects;
    SlotList m_visible_objects[MAX_ALTITUDE + 1];
    SlotList m_inactive_objects;
    // Hashed: its order is never looked at, and every object made or retyped
    // looks its type up, among as many types as the program has ever named.
    std::unordered_map<std::string, SlotList> m_type_map;
    CollisionGrid m_grid;
    bool m_grid_used = true;
    Box m_grid_area;
    float m_cell_size = 1.0f;
};

} // namespace ks
