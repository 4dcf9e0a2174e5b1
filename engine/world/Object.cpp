/*
 * Holds the state of a world object and keeps the scene graph, the collision grid and the event
 * and path managers in step with it. Construction files the object in the world, indexed setters
 * have it refiled, and destruction undoes its registrations before taking it out. Motion is kept
 * as a direction and a speed, which the velocity methods combine or split. A path search handed to
 * setPathFind() ends in eventHandler(), which stores the path that followPathStep() then walks
 * point by point. Setters raise modified flags, which isModified() reads.
 */
#include "engine/world/Object.h"

#include "engine/core/LogManager.h"
#include "engine/core/Utility.h"
#include "engine/presentation/ResourceManager.h"
#include "engine/world/EventManager.h"
#include "engine/world/EventPath.h"
#include "engine/world/PathFind.h"
#include "engine/world/PathManager.h"
#include "engine/world/SceneGraph.h"
#include "engine/world/WorldManager.h"

#include <algorithm>
#include <climits>

namespace ks {

namespace {

SceneGraph& sceneGraph() { return WorldManager::getInstance().getSceneGraph(); }

} // namespace

int Object::s_next_id = 1;

Object::Object() : m_id(s_next_id) {
    // The counter stops at the largest int rather than overflow. Only an id
    // read from elsewhere brings it there in a real run, and then later
    // objects share that id.
    if (s_next_id < INT_MAX)
        ++s_next_id;
    else
        LogManager::getInstance().writeLog("Object::Object(): Warning! Ids are used up; later objects share id %d.",
                                           m_id);
    // Every flag starts raised, so a new object counts as modified in full until its attributes
    // are first written.
    std::fill(std::begin(m_modified), std::end(m_modified), true);
    m_shape.setType(SHAPE_NONE);
    // Comes last, so the world is handed an object whose id, flags and shape are already set.
    WorldManager::getInstance().insertObject(this);
}

// Interests and the path search are given up while the object is still in the world. The derived
// part is already destroyed here, so virtual calls reach only Object's own versions.
Object::~Object() {
    unregisterAll();
    discardPathFind();
    PathManager::getInstance().forgetTarget(this);
    WorldManager::getInstance().removeObject(this);
}

void Object::setType(const std::string& type) {
    // Refiling fails for an inactive object, which is in no type list; it is
    // filed under its new type when it is activated.
    sceneGraph().updateType(this, type);
    // Stored after the refiling, so during that call getType() still names the list the object is
    // leaving.
    m_type = type;
    m_modified[TYPE] = true;
}

int Object::setActive(bool active) {
    if (active == m_is_active)
        return 0;
    // The member still holds the old value during this call, and a refusal returns before the
    // value or its flag changes.
    if (sceneGraph().updateActive(this, active) != 0)
        return -1;
    m_is_active = active;
    m_modified[ACTIVE] = true;
    return 0;
}

int Object::setVisible(bool visible) {
    if (visible == m_is_visible)
        return 0;
    if (sceneGraph().updateVisible(this, visible) != 0)
        return -1;
    m_is_visible = visible;
    m_modified[VISIBLE] = true;
    return 0;
}

int Object::setAltitude(int altitude) {
    if (altitude == m_altitude)
        return 0;
    // With MAX_ALTITUDE at 4, altitudes 0 and 4 pass while -1 and 5 are refused before the scene
    // graph is asked.
    if (altitude < 0 || altitude > MAX_ALTITUDE) {
        LogManager::getInstance().writeLog("Object::setAltitude(): Altitude %d not in range [%d,%d].  Ignored.",
                                           altitude, 0, MAX_ALTITUDE);
        return -1;
    }
    if (sceneGraph().updateAltitude(this, altitude) != 0)
        return -1;
    m_altitude = altitude;
    m_modified[ALTITUDE] = true;
    return 0;
}

int Object::setSolidness(Solidness solidness) {
    if (solidness == m_solidness)
        return 0;
    // An enum with int as its base can hold other numbers through a cast, so the value is checked
    // here.
    if (solidness != HARD && solidness != SOFT && solidness != SPECTRAL) {
        LogManager::getInstance().writeLog("Object::setSolidness(): Solidness %d not one of HARD, SOFT or SPECTRAL.",
                                           static_cast<int>(solidness));
        return -1;
    }
    if (sceneGraph().updateSolidness(this, solidness) != 0)
        return -1;
    m_solidness = solidness;
    m_modified[SOLIDNESS] = true;
    return 0;
}

bool Object::isSolid() const { return m_solidness == HARD || m_solidness == SOFT; }

void Object::setBox(Box box) {
    if (box == m_box)
        return;
    // Filed again, so the object moves to the end of every list it is in.
    WorldManager& world = WorldManager::getInstance();
    // The object is taken out while it still has its old box and filed again only once the new one
    // is stored.
    world.removeObject(this);
    m_box = box;
    world.insertObject(this);
    m_modified[BOX] = true;
}

int Object::setSprite(const std::string& label) {
    Sprite* p_sprite = ResourceManager::getInstance().getSprite(label);
    if (!p_sprite) {
        LogManager::getInstance().writeLog("Object::setSprite(): Warning! Sprite '%s' not found", label.c_str());
        return -1;
    }
    m_animation.setSprite(p_sprite);
    setBox(m_animation.getBox());
    return 0;
}

void Object::setShape(const Shape& shape) {
    m_shape = shape;
    m_modified[SHAPE] = true;
}

void Object::setNoSoft(bool no_soft) {
    m_no_soft = no_soft;
    m_modified[NO_SOFT] = true;
}

void Object::setAvoidCollisions(bool avoid_collisions) {
    m_avoid_collisions = avoid_collisions;
    m_modified[AVOID_COLLISIONS] = true;
}

int Object::setCollisionKind(int kind) {
    // Checked before the cast to eight bits below, which would otherwise turn 256 into kind 0.
    if (kind < 0 || kind >= COLLISION_KIND_COUNT) {
        LogManager::getInstance().writeLog("Object::setCollisionKind(): Kind %d not in range [0,%d].  Ignored.", kind,
                                           COLLISION_KIND_COUNT - 1);
        return -1;
    }
    // Starting from the current filter keeps the mask while only the kind changes.
    CollisionFilter filter = getCollisionFilter();
    filter.kind = static_cast<std::uint8_t>(kind);
    changeCollisionFilter(filter);
    return 0;
}

void Object::setCollisionMask(CollisionMask mask) {
    CollisionFilter filter = getCollisionFilter();
    filter.mask = mask;
    changeCollisionFilter(filter);
}

void Object::changeCollisionFilter(CollisionFilter filter) {
    if (filter == getCollisionFilter())
        return;
    // Kept because the member is overwritten before the grid is told, and the grid files objects
    // in a layer per kind.
    const int old_kind = m_collision_kind;
    m_collision_mask = filter.mask;
    m_collision_kind = filter.kind;
    m_collision_kinds_given = true;
    m_modified[COLLISION_KINDS] = true;
    // The grid files objects by kind; it reads the masks from the objects.
    if (filter.kind != old_kind)
        sceneGraph().objectKindChanged(this, old_kind);
}

int Object::setPosition(Vector position) {
    if (position != m_position) {
        m_position = position;
        m_modified[POSITION] = true;
        // An object outside the grid has no cells to update, so only its stored position changes.
        if (m_grid_place.isFiled())
            sceneGraph().objectMoved(this);
    }
    return 0;
}

void Object::setSpeed(float speed) {
    m_speed = speed;
    m_modified[SPEED] = true;
}

void Object::setVelocity(Vector velocity) {
    // The length must be read before normalize() discards it. A velocity of (3, 4) becomes speed 5
    // and direction (0.6, 0.8), which getVelocity() multiplies back to (3, 4).
    m_speed = velocity.getMagnitude();
    velocity.normalize();
    m_direction = velocity;
    m_modified[SPEED] = true;
    m_modified[DIRECTION] = true;
}

Vector Object::getVelocity() const {
    Vector velocity = m_direction;
    velocity.scale(m_speed);
    return velocity;
}

void Object::setAcceleration(Vector acceleration) {
    m_acceleration = acceleration;
    m_modified[ACCELERATION] = true;
}

Vector Object::predictPosition() const { return m_position + getVelocity(); }

void Object::applyAcceleration() {
    // Without this return, an object that does not accelerate would have its direction normalised
    // and both motion flags raised at every step.
    if (m_acceleration == Vector())
        return;
    Vector velocity = getVelocity();
    velocity += m_acceleration;
    setVelocity(velocity);
}

void Object::setPath(const Path& path) {
    m_path = path;
    m_modified[PATH] = true;
}

void Object::setFollowPath(bool follow_path) {
    m_follow_path = follow_path;
    // A finished path has no point to aim at, so the direction stays as it is. followPathStep()
    // relies on this when it stops the object.
    if (!m_path.isDone())
        aimAt(m_path.currentPoint());
    m_modified[FOLLOW_PATH] = true;
}

void Object::setPathFind(PathFind* p_path_find) {
    // Handing over the search already held must do nothing, since the discard below would delete
    // it and leave a dangling pointer. Null simply drops the current search.
    if (p_path_find == m_p_path_find)
        return;
    discardPathFind();
    m_p_path_find = p_path_find;
}

void Object::discardPathFind() {
    if (!m_p_path_find)
        return;
    // The manager lets go of the search before it is deleted. Clearing the pointer afterwards
    // makes a later call, such as the destructor's, do nothing.
    PathManager::getInstance().removePathFind(m_p_path_find);
    delete m_p_path_find;
    m_p_path_find = nullptr;
}

void Object::aimAt(Vector point) {
    Vector to_point = point - m_position;
    to_point.normalize();
    m_direction = to_point;
}

void Object::followPathStep() {
    if (!m_follow_path)
        return;
    // Points within three quarters of a step are reached at once, as many in
    // a row as lie that close together.
    const double reach = static_cast<double>(m_speed) * 3.0 * 0.25;
    // At speed 2 the reach is 1.5. From (0, 0) with points at x = 1, 2 and 4, the object jumps to
    // 1, then to 2, and then aims at 4, which is 2 away.
    while (!m_path.isDone()) {
        const Vector point = m_path.currentPoint();
        if (distance(m_position, point) > reach) {
            aimAt(point);
            return;
        }
        setPosition(point);
        m_path.next();
        m_modified[PATH] = true;
    }
    // Zeroing the direction stops the object while its speed is kept. The path is done by now, so
    // setFollowPath() does not aim again.
    m_direction = Vector();
    setFollowPath(false);
}

int Object::registerInterest(const std::string& event_type) {
    if (getEventCount() == MAX_OBJ_EVENTS) {
        LogManager::getInstance().writeLog(
            "Object::registerInterest(): maximum (%d) reached, cannot register for event '%s'", MAX_OBJ_EVENTS,
            event_type.c_str());
        return -1;
    }
    if (EventManager::producerOf(event_type).registerInterest(this, event_type) != 0)
        return -1;
    // Recorded only once the manager has accepted, so the list names just the interests that must
    // be given back.
    m_event_names.push_back(event_type);
    m_modified[EVENTS] = true;
    return 0;
}

int Object::unregisterInterest(const std::string& event_type) {
    const auto found = std::find(m_event_names.begin(), m_event_names.end(), event_type);
    if (found == m_event_names.end()) {
        LogManager::getInstance().writeLog("Object::unregisterInterest(): event '%s' not previously registered",
                                           event_type.c_str());
        return -1;
    }
    if (EventManager::producerOf(event_type).unregisterInterest(this, event_type) != 0)
        return -1;
    // The argument may refer to the very name erased here, as it does from unregisterAll(), so it
    // must not be read after this line. For a type registered twice, the earlier entry goes.
    m_event_names.erase(found);
    m_modified[EVENTS] = true;
    return 0;
}

void Object::unregisterAll() {
    // Latest first, through the same routing that took the interest.
    for (int i = getEventCount() - 1; i >= 0; --i)
        unregisterInterest(m_event_names[i]);
}

std::string Object::getEventName(int index) const {
    return index >= 0 && index < getEventCount() ? m_event_names[index] : std::string();
}

int Object::eventHandler(const Event* p_event) {
    const EventPath* p_path_event = p_event->as<EventPath>();
    if (!p_path_event) {
        // Some other class under the path event's type name.
        if (p_event->getTypeId() == Event::typeIdOf<EventPath>())
            LogManager::getInstance().writeLog("Object::eventHandler(): Error! Dynamic cast to EventPath failed.");
        return 0;
    }
    if (p_path_event->getStatus() == PathFind::FOUND) {
        // The path goes in first because setFollowPath() aims at its current point. A failed
        // search skips both calls and leaves any earlier path in force.
        setPath(p_path_event->getPath());
        setFollowPath(true);
    }
    // The search has ended either way.
    discardPathFind();
    return 1;
}

int Object::draw() {
    const int result = m_animation.draw(m_position);
    // Drawn second so that it lies over the sprite; the returned result is the animation's alone.
    if (m_shape.getType() != SHAPE_NONE)
        m_shape.draw(m_position);
    return result;
}

bool Object::isModified() const {
    LogManager& log = LogManager::getInstance();
    // Stops at the first raised flag, so the log shows the attributes only up to that one.
    for (int attribute = 0; attribute < OBJECT_ATTRIBUTE_COUNT; ++attribute) {
        log.writeLog(20, "Object::isModified(): %d is %s", attribute, m_modified[attribute] ? "true" : "false");
        if (m_modified[attribute])
            return true;
    }
    return false;
}

bool Object::isModified(ObjectAttribute attribute) const {
    // The bounds are tested before the array is read, so -1 or 19 gives false instead of reading
    // outside it.
    return attribute >= 0 && attribute < OBJECT_ATTRIBUTE_COUNT && m_modified[attribute];
}

} // namespace ks
