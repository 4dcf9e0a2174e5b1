#pragma once

#include "engine/world/Object.h"
#include "engine/world/ObjectList.h"

#include <map>
#include <string>

namespace ks {

// The world's index of its objects. Each object sits in several plain lists
// at once so that every per-step job walks only what it concerns: the update
// walks the active objects, collision tests the solid ones, drawing the
// visible ones altitude by altitude, and the game can ask for the objects of
// one type. The lists hold pointers only; the world manager owns the objects.
//
// The update operations are called by the object's setters before the field
// changes: they read the old value from the object and take the new one as an
// argument, and the setter commits the change only when they succeed.
class SceneGraph {
public:
    int insertObject(Object* p_o);
    int removeObject(Object* p_o);

    // Copies, so callers may walk them while the world changes.
    ObjectList activeObjects() const { return m_objects; }
    ObjectList inactiveObjects() const { return m_inactive_objects; }
    ObjectList visibleObjects(int altitude) const;
    // Creates an empty entry for a type no object has yet.
    ObjectList objectsOfType(const std::string& type);
    // The number of types the type map has entries for.
    int getTypeCount() const { return static_cast<int>(m_type_map.size()); }
    // The live list: collision queries only read it.
    const ObjectList& solidObjects() const { return m_solid_objects; }

    int updateActive(Object* p_o, bool new_active);
    int updateVisible(Object* p_o, bool new_visible);
    int updateSolidness(Object* p_o, Solidness new_solidness);
    int updateAltitude(Object* p_o, int new_altitude);
    int updateType(Object* p_o, const std::string& new_type);

    int startUp();
    void shutDown();

private:
    ObjectList* visibleList(int altitude);
    int deactivate(Object* p_o);
    int activate(Object* p_o);

    ObjectList m_objects;
    ObjectList m_solid_objects;
    ObjectList m_visible_objects[MAX_ALTITUDE + 1];
    ObjectList m_inactive_objects;
    std::map<std::string, ObjectList> m_type_map;
};

} // namespace ks
