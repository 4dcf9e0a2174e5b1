#pragma once

#include "engine/world/CollisionGrid.h"
#include "engine/world/Object.h"
#include "engine/world/ObjectList.h"
#include "engine/world/SlotList.h"

#include <map>
#include <string>

namespace ks {

// The world's index of its objects. Each object sits in several lists at
// once so that every per-step job walks only what it concerns: the update
// walks the active objects, collision tests the solid ones, drawing the
// visible ones altitude by altitude, and the game can ask for the objects of
// one type. The lists hold pointers only; the world manager owns the objects.
// Each object remembers its place in every list, so filing and re-filing it
// costs no search however many objects there are.
//
// The solid objects are also filed in a collision grid by where they are,
// unless the grid is turned off; collision queries then read only the
// objects near the place in question.
//
// The update operations are called by the object's setters before the field
// changes: they read the old value from the object and take the new one as an
// argument, and the setter commits the change only when they succeed.
class SceneGraph {
public:
    SceneGraph();

    int insertObject(Object* p_o);
    int removeObject(Object* p_o);

    // Copies, so callers may walk them while the world changes.
    ObjectList activeObjects() const { return m_objects.toObjectList(); }
    ObjectList inactiveObjects() const { return m_inactive_objects.toObjectList(); }
    ObjectList visibleObjects(int altitude) const;
    ObjectList solidObjects() const { return m_solid_objects.toObjectList(); }
    // Creates an empty entry for a type no object has yet.
    ObjectList objectsOfType(const std::string& type);
    // The number of types the type map has entries for.
    int getTypeCount() const { return static_cast<int>(m_type_map.size()); }

    // The lists themselves, for the world's own walks (SlotListWalk), which
    // see a list as it was when they began, as a copy would be.
    SlotList& activeList() { return m_objects; }
    const SlotList& solidList() const { return m_solid_objects; }
    // Null for an altitude outside 0..MAX_ALTITUDE.
    SlotList* visibleList(int altitude);

    // The collision grid over the area, with cells of cell_size spaces.
    void setGridArea(const Box& area, float cell_size);
    // Turns the grid on (filing every solid object) or off (forgetting them).
    void setGridUsed(bool used);
    bool isGridUsed() const { return m_grid_used; }
    const CollisionGrid& getGrid() const { return m_grid; }
    // Files the object in the grid again after its position changed.
    void objectMoved(Object* p_o);

    int updateActive(Object* p_o, bool new_active);
    int updateVisible(Object* p_o, bool new_visible);
    int updateSolidness(Object* p_o, Solidness new_solidness);
    int updateAltitude(Object* p_o, int new_altitude);
    int updateType(Object* p_o, const std::string& new_type);

    int startUp();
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
    std::map<std::string, SlotList> m_type_map;
    CollisionGrid m_grid;
    bool m_grid_used = true;
    Box m_grid_area;
    float m_cell_size = 1.0f;
};

} // namespace ks
