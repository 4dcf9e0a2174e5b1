/*
 * Files each object in parallel slot lists: an active object goes in the active list, its type's
 * list and, where they apply, the solid list and one altitude's visible list, while an inactive
 * one goes in the inactive list alone. The update functions find the present filing by the
 * object's own getters and take the next one from their argument, so they have to run while the
 * object still holds its old values. Solid objects pass through insertSolid and removeSolid, which
 * keep the collision grid in step with the solid list, and refileGrid rebuilds the grid from that
 * list.
 */
#include "engine/world/SceneGraph.h"

#include "engine/core/LogManager.h"
#include "engine/core/LoopState.h"
#include "engine/world/SlotListWalk.h"

namespace ks {

namespace {

// Both ends count, matching the MAX_ALTITUDE + 1 visible lists that an altitude indexes directly.
bool validAltitude(int altitude) { return altitude >= 0 && altitude <= MAX_ALTITUDE; }

// Settles one list step of an update. While the game is over the world is
// being torn down object by object, so a list that no longer holds what it
// should is expected: the failure is then neither reported nor counted.
int settleStep(bool succeeded, const char* message, const Object* p_o) {
    if (succeeded || LoopState::getInstance().getGameOver())
        return 0;
    // The message serves as the format string, so it needs exactly one %s, which the object's type
    // fills.
    LogManager::getInstance().writeLog(message, p_o->getType().c_str());
    return -1;
}

} // namespace

// The visible lists are spelled out one by one because a SlotList cannot be copied. Their number
// goes with MAX_ALTITUDE: an element left out would be built without a place and would search for
// each object it removes. They can share one place member since an object is filed under one
// altitude at a time.
SceneGraph::SceneGraph()
    : m_objects(&ListPlaces::active), m_solid_objects(&ListPlaces::solid),
      m_visible_objects{SlotList(&ListPlaces::visible), SlotList(&ListPlaces::visible), SlotList(&ListPlaces::visible),
                        SlotList(&ListPlaces::visible), SlotList(&ListPlaces::visible)},
      m_inactive_objects(&ListPlaces::inactive) {}

SlotList* SceneGraph::visibleList(int altitude) {
    return validAltitude(altitude) ? &m_visible_objects[altitude] : nullptr;
}

SlotList& SceneGraph::typeList(const std::string& type) {
    // Builds the list in the map only when the type is new, so even a lookup or a removal leaves
    // an entry behind. The reference stays good when the map grows, but not after startUp or
    // shutDown clears it.
    return m_type_map.try_emplace(type, &ListPlaces::type).first->second;
}

int SceneGraph::insertSolid(Object* p_o) {
    if (m_solid_objects.insert(p_o) != 0)
        return -1;
    // The list accepts a pointer twice, the grid must not: an object that already has a grid place
    // is not filed again.
    if (m_grid_used && !p_o->m_grid_place.isFiled())
        m_grid.insert(p_o);
    return 0;
}

int SceneGraph::removeSolid(Object* p_o) {
    if (m_solid_objects.remove(p_o) != 0)
        return -1;
    m_grid.remove(p_o);
    return 0;
}

void SceneGraph::objectMoved(Object* p_o) {
    // An object without a grid place, such as one that is not solid or any object while the grid
    // is off, needs no re-filing when it moves.
    if (p_o->m_grid_place.isFiled())
        m_grid.moved(p_o);
}

void SceneGraph::setGridArea(const Box& area, float cell_size) {
    m_grid_area = area;
    m_cell_size = cell_size;
    // New cells make the old filing meaningless, so the grid is rebuilt at once from the solid
    // list.
    refileGrid();
}

void SceneGraph::setGridUsed(bool used) {
    m_grid_used = used;
    refileGrid();
}

void SceneGraph::refileGrid() {
    // The reset comes first even when the grid is turned off, since turning it off must also drop
    // what was filed.
    m_grid.reset(m_grid_area, m_cell_size);
    if (!m_grid_used)
        return;
    SlotListWalk walk(m_solid_objects);
    while (Object* p_o = walk.next())
        if (!p_o->m_grid_place.isFiled())
            m_grid.insert(p_o);
}

int SceneGraph::insertObject(Object* p_o) {
    // An inactive object joins no other list. Its type, visibility and solidness are read when
    // activate files it later.
    if (!p_o->isActive())
        return m_inactive_objects.insert(p_o);

    LogManager& log = LogManager::getInstance();
    if (m_objects.insert(p_o) != 0) {
        log.writeLog("SceneGraph::insertObject(): Error! unable to insert active Object (id %d)", p_o->getId());
        return -1;
    }
    if (typeList(p_o->getType()).insert(p_o) != 0) {
        log.writeLog("SceneGraph::insertObject(): Error! unable to insert Object (id %d) into type map", p_o->getId());
        return -1;
    }
    if (p_o->isSolid() && insertSolid(p_o) != 0) {
        log.writeLog("SceneGraph::insertObject(): Error! unable to insert solid Object (id %d)", p_o->getId());
        return -1;
    }
    // The visible list comes last. A refusal at any step returns at once, and the lists joined
    // before it keep the object.
    if (!p_o->isVisible())
        return 0;
    SlotList* p_visible = visibleList(p_o->getAltitude());
    if (!p_visible) {
        log.writeLog("SceneGraph::insertObject(): Warning! Altitude %d not in range [%d,%d]", p_o->getAltitude(), 0,
                     MAX_ALTITUDE);
        return -1;
    }
    if (p_visible->insert(p_o) != 0) {
        log.writeLog("SceneGraph::insertObject(): Error! unable to insert visible object (id %d)", p_o->getId());
        return -1;
    }
    return 0;
}

int SceneGraph::removeObject(Object* p_o) {
    if (!p_o->isActive())
        return m_inactive_objects.remove(p_o);

    // Every list is tried even after a failure, so that the object is gone
    // from as many lists as possible.
    bool removed = m_objects.remove(p_o) == 0;
    // The &= operator always evaluates its right side, unlike &&, so this removal runs whatever
    // the earlier one gave, and one failure keeps the result false.
    removed &= typeList(p_o->getType()).remove(p_o) == 0;
    if (p_o->isVisible()) {
        SlotList* p_visible = visibleList(p_o->getAltitude());
        // An altitude without a list counts as a failed removal and is not dereferenced.
        removed &= p_visible && p_visible->remove(p_o) == 0;
    }
    if (p_o->isSolid())
        removed &= removeSolid(p_o) == 0;
    if (!removed) {
        LogManager::getInstance().writeLog("SceneGraph::removeObject(): Error removing Object (id %d)! Pointer is %p.",
                                           p_o->getId(), static_cast<void*>(p_o));
        return -1;
    }
    return 0;
}

ObjectList SceneGraph::visibleObjects(int altitude) const {
    if (!validAltitude(altitude)) {
        LogManager::getInstance().writeLog("SceneGraph::visibleObjects(): Warning! altitude %d not in [%d,%d].",
                                           altitude, 0, MAX_ALTITUDE);
        return ObjectList();
    }
    return m_visible_objects[altitude].toObjectList();
}

ObjectList SceneGraph::objectsOfType(const std::string& type) { return typeList(type).toObjectList(); }

int SceneGraph::updateActive(Object* p_o, bool new_active) {
    if (new_active == p_o->isActive())
        return 0;
    // Past the check above the object really changes sides, so neither helper has to deal with an
    // object already filed where it is going.
    return new_active ? activate(p_o) : deactivate(p_o);
}

int SceneGraph::deactivate(Object* p_o) {
    // Each step's 0 or -1 is or-ed into the result: once it is -1 it stays -1, and the later steps
    // still run. A single failure therefore does not stop the object from leaving its other lists.
    int result = settleStep(m_objects.remove(p_o) == 0,
                            "SceneGraph::updateActive(): remove object (%s) failed for objects!", p_o);
    if (typeList(p_o->getType()).remove(p_o) != 0)
        result = -1;
    if (p_o->isVisible()) {
        SlotList* p_visible = visibleList(p_o->getAltitude());
        result |= settleStep(p_visible && p_visible->remove(p_o) == 0,
                             "SceneGraph::updateActive(): remove visible object (%s) failed for visible_objects!", p_o);
    }
    if (p_o->isSolid())
        result |= settleStep(removeSolid(p_o) == 0,
                             "SceneGraph::updateActive(): remove object (%s) failed for solid_objects!", p_o);
    // Runs whatever happened above, so the object ends up in the inactive list even if it was
    // missing from one of the others.
    result |= settleStep(m_inactive_objects.insert(p_o) == 0,
                         "SceneGraph::updateActive(): insert object (%s) failed for inactive_objects!", p_o);
    return result;
}

int SceneGraph::activate(Object* p_o) {
    int result = settleStep(m_objects.insert(p_o) == 0,
                            "SceneGraph::updateActive(): insert Object (%s) failed for objects!", p_o);
    // A refusal here ends the activation early: the object is then not filed as visible or solid,
    // and it stays in the inactive list.
    if (typeList(p_o->getType()).insert(p_o) != 0) {
        LogManager::getInstance().writeLog("SceneGraph::updateActive(): Error! insert Object (%s) failed for type map!",
                                           p_o->getType().c_str());
        return -1;
    }
    if (p_o->isVisible()) {
        SlotList* p_visible = visibleList(p_o->getAltitude());
        result |= settleStep(p_visible && p_visible->insert(p_o) == 0,
                             "SceneGraph::updateActive(): insert Object (%s) failed for visible_objects!", p_o);
    }
    if (p_o->isSolid())
        result |= settleStep(insertSolid(p_o) == 0,
                             "SceneGraph::updateActive(): insert object (%s) failed for solid_objects!", p_o);
    // Left until the object has been offered to its active lists, so that it is in at least one
    // list throughout.
    result |= settleStep(m_inactive_objects.remove(p_o) == 0,
                         "SceneGraph::updateActive(): remove object (%s) failed for inactive_objects!", p_o);
    return result;
}

int SceneGraph::updateVisible(Object* p_o, bool new_visible) {
    // An inactive object is in no visible list, so there is nothing to re-file; activate will read
    // the flag as it stands by then.
    if (!p_o->isActive() || new_visible == p_o->isVisible())
        return 0;
    SlotList* p_visible = visibleList(p_o->getAltitude());
    if (new_visible)
        return settleStep(p_visible && p_visible->insert(p_o) == 0,
                          "SceneGraph::updateVisible(): unable to add visible object (%s)", p_o);
    return settleStep(p_visible && p_visible->remove(p_o) == 0,
                      "SceneGraph::updateVisible(): unable to remove visible object (%s)", p_o);
}

int SceneGraph::updateSolidness(Object* p_o, Solidness new_solidness) {
    if (!p_o->isActive())
        return 0;
    // HARD and SOFT both count as solid. A change from one to the other meets neither condition
    // below and leaves the list alone.
    const bool new_solid = new_solidness == HARD || new_solidness == SOFT;
    if (p_o->isSolid() && !new_solid) {
        // The object stops colliding either way, so a missing entry is only
        // reported, never refused.
        settleStep(removeSolid(p_o) == 0, "SceneGraph::updateSolidness(): unable to remove solid object (%s)", p_o);
        return 0;
    }
    if (!p_o->isSolid() && new_solid && insertSolid(p_o) != 0) {
        if (LoopState::getInstance().getGameOver())
            return 0;
        LogManager::getInstance().writeLog("SceneGraph::updateSolidness(): Error! unable to insert solid object");
        return -1;
    }
    return 0;
}

int SceneGraph::updateAltitude(Object* p_o, int new_altitude) {
    if (!p_o->isActive())
        return 0;
    LogManager& log = LogManager::getInstance();
    // Both altitudes are checked before any list is touched, because they index the array directly
    // further down.
    if (!validAltitude(new_altitude)) {
        log.writeLog("SceneGraph::updateAltitude(): New altitude %d not in [%d,%d]!  No update.", new_altitude, 0,
                     MAX_ALTITUDE);
        return -1;
    }
    const int old_altitude = p_o->getAltitude();
    if (!validAltitude(old_altitude)) {
        log.writeLog("SceneGraph::updateAltitude(): Old altitude %d not in [%d,%d]! This is unxepected. No update.",
                     old_altitude, 0, MAX_ALTITUDE);
        return -1;
    }
    if (!p_o->isVisible())
        return 0;
    // Out of the old list before into the new one: all visible lists share one place in the
    // object, and inserting first would overwrite it and leave this removal to search. While the
    // game is over a missing entry is passed over and the insertion still goes ahead.
    if (m_visible_objects[old_altitude].remove(p_o) != 0 && !LoopState::getInstance().getGameOver()) {
        log.writeLog("SceneGraph::updateAltitude(): remove from old altitude (%d) failed!", old_altitude);
        return -1;
    }
    // The object is appended, so it comes after those already at that altitude. This holds even
    // when the old and new altitudes are equal.
    if (m_visible_objects[new_altitude].insert(p_o) != 0) {
        log.writeLog("SceneGraph::updateAltitude()): insert visible object at altitude %d failed!", new_altitude);
        return -1;
    }
    return 0;
}

int SceneGraph::updateType(Object* p_o, const std::string& new_type) {
    LogManager& log = LogManager::getInstance();
    // The object must still carry its old type here, as that names the list to leave. The type
    // lists share one place too, so the removal comes before the insertion.
    if (typeList(p_o->getType()).remove(p_o) != 0) {
        log.writeLog("SceneGraph::updateType(): Error! Unable to remove Object (%d) type %s", p_o->getId(),
                     p_o->getType().c_str());
        return -1;
    }
    if (typeList(new_type).insert(p_o) != 0) {
        log.writeLog("SceneGraph::updateType(): Error! Unable to insert Object (%d) type %s", p_o->getId(),
                     p_o->getType().c_str());
        return -1;
    }
    return 0;
}

int SceneGraph::startUp() {
    // Only the type lists are dropped; the active, solid, visible and inactive lists are left as
    // they are.
    m_type_map.clear();
    LogManager::getInstance().writeLog(1, "Scenegraph configuration: SIMPLE");
    return 0;
}

void SceneGraph::shutDown() { m_type_map.clear(); }

} // namespace ks
