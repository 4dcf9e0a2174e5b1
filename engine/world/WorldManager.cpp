#include "engine/world/WorldManager.h"

#include "engine/core/EventTypes.h"
#include "engine/core/LogManager.h"
#include "engine/core/Utility.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/world/Collision.h"
#include "engine/world/EventCollision.h"
#include "engine/world/EventOut.h"
#include "engine/world/Object.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/SlotListWalk.h"
#include "engine/world/ViewObject.h"
#include "engine/world/WorldBox.h"

#include <algorithm>
#include <cmath>

namespace ks {

namespace {

// The side of the broad phase's cells, in spaces: a few times the size of a
// bullet, so that a query reads a cell or four holding a handful of objects.
// Smaller cells file each object in more of them (more memory, more work per
// move); larger ones hold more objects that a query tests in vain.
constexpr float CELL_SIZE = 3.0f;

Object* firstHard(const std::vector<Object*>& list) {
    for (Object* p_o : list)
        if (p_o->getSolidness() == HARD)
            return p_o;
    return nullptr;
}

// Sends the collision event of each overlap to the mover and then to the
// object it ran into, and says whether the move may go ahead. The rules read
// the solidness as the handlers left it.
bool collide(Object* p_mover, const std::vector<Object*>& collisions, Vector where) {
    bool do_move = true;
    for (Object* p_other : collisions) {
        const EventCollision collision(p_mover, p_other, where);
        p_mover->eventHandler(&collision);
        p_other->eventHandler(&collision);
        if (p_mover->getSolidness() == HARD && p_other->getSolidness() == HARD)
            do_move = false;
        if (p_mover->getNoSoft() && p_other->getSolidness() == SOFT)
            do_move = false;
    }
    return do_move;
}

// Counts the moves under way, nested through the event handlers, for as
// long as one lasts.
class MoveDepth {
public:
    explicit MoveDepth(std::size_t& depth) : m_depth(depth) { ++m_depth; }
    ~MoveDepth() { --m_depth; }
    MoveDepth(const MoveDepth&) = delete;
    MoveDepth& operator=(const MoveDepth&) = delete;

private:
    std::size_t& m_depth;
};

} // namespace

WorldManager::WorldManager() : m_cell_size(CELL_SIZE) { setType("WorldManager"); }

WorldManager& WorldManager::getInstance() {
    static WorldManager instance;
    return instance;
}

int WorldManager::startUp() {
    LogManager& log = LogManager::getInstance();
    if (isStarted()) {
        log.writeLog("WorldManager::startup(): already started.");
        return 0;
    }
    m_deletions.clear();
    m_marked.clear();
    setBoundary(Box());
    setView(Box());
    m_view_slack = Vector();
    m_p_view_following = nullptr;
    if (m_scene_graph.startUp() != 0) {
        log.writeLog("WorldManager::startUp(): Error! Unable to startup Scenegraph");
        return -1;
    }
    Manager::startUp();
    log.writeLog(5, "WorldManager::startUp(): successfully started.");
    return 0;
}

void WorldManager::shutDown() {
    // Stopped first, so that an object created by a destructor during the
    // teardown is refused instead of joining a world that is going away.
    Manager::shutDown();
    const ObjectList all = getAllObjects(true);
    for (ObjectListIterator it(&all); !it.isDone(); it.next())
        delete it.currentObject();
    // Destructors may have marked objects that the teardown then deleted.
    m_deletions.clear();
    m_marked.clear();
    m_scene_graph.shutDown();
    LogManager::getInstance().writeLog(5, "WorldManager::shutDown(): Successfully stopped.");
}

bool WorldManager::isValid(const std::string& event_type) const {
    LogManager& log = LogManager::getInstance();
    if (event_type == KEYBOARD_EVENT || event_type == MOUSE_EVENT || event_type == STEP_EVENT) {
        log.writeLog("WorldManager::isValid(): WorldManager does not handle %s", event_type.c_str());
        return false;
    }
    if (event_type == OUT_EVENT || event_type == COLLISION_EVENT) {
        log.writeLog("WorldManager::isValid(): Event %s handled automatically.", event_type.c_str());
        return false;
    }
    return true;
}

int WorldManager::insertObject(Object* p_o) {
    if (isStarted())
        return m_scene_graph.insertObject(p_o);
    LogManager& log = LogManager::getInstance();
    log.writeLog(2, "WorldManager::insertObject(): Warning! Not adding Object %d", p_o->getId());
    log.writeLog(2, "                              because WorldManager not started.");
    return -1;
}

int WorldManager::removeObject(Object* p_o) {
    if (p_o == m_p_view_following)
        m_p_view_following = nullptr;
    return m_scene_graph.removeObject(p_o);
}

int WorldManager::markForDelete(Object* p_o) {
    if (m_marked.count(p_o) != 0)
        return 0;
    if (m_deletions.insert(p_o) != 0) {
        LogManager::getInstance().writeLog(
            "WorldManager::markForDelete(): Error! unable to add Object %p to deletions list", static_cast<void*>(p_o));
        return -1;
    }
    m_marked.insert(p_o);
    return 0;
}

ObjectList WorldManager::getCollisions(const Object* p_o, Vector where) const {
    std::vector<Object*> found;
    findCollisions(p_o, where, found);
    ObjectList collisions;
    for (Object* p_other : found)
        collisions.insert(p_other);
    return collisions;
}

void WorldManager::findCollisions(const Object* p_o, Vector where, std::vector<Object*>& collisions) const {
    collisions.clear();
    const Box box = getWorldBox(p_o, where);
    const SlotList& solid = m_scene_graph.solidList();
    const CollisionFilter filter = p_o->getCollisionFilter();
    if (m_scene_graph.isGridUsed() && m_scene_graph.getGrid().findTouching(box, filter, p_o, collisions)) {
        // Into solid-list order. Each object's place is read once, so the
        // sort compares numbers instead of reaching into objects.
        if (collisions.size() > 1) {
            m_ordered.clear();
            for (Object* p_other : collisions)
                m_ordered.emplace_back(solid.orderOf(p_other), p_other);
            std::sort(m_ordered.begin(), m_ordered.end());
            collisions.clear();
            for (const auto& ordered : m_ordered)
                collisions.push_back(ordered.second);
        }
        return;
    }
    solid.forEach([&](Object* p_other) {
        if (p_other != p_o && filter.meets(p_other->getCollisionFilter()) &&
            boxIntersectsBox(box, getWorldBox(p_other)))
            collisions.push_back(p_other);
    });
}

void WorldManager::setBroadPhase(bool broad_phase) { m_scene_graph.setGridUsed(broad_phase); }

void WorldManager::setBroadPhaseCellSize(float cell_size) {
    m_cell_size = cell_size;
    m_scene_graph.setGridArea(m_boundary, m_cell_size);
}

void WorldManager::setBoundary(Box boundary) {
    m_boundary = boundary;
    m_scene_graph.setGridArea(m_boundary, m_cell_size);
}

Vector WorldManager::slidePosition(const Object* p_o, const Object* p_obstacle) const {
    const Vector normal = getNormal(p_o, p_obstacle);
    const Vector direction = p_o->getDirection();
    // A floor or ceiling keeps the horizontal part of the motion, a wall the
    // vertical part; at a corner the horizontal part turns back.
    Vector slide(direction.getX() * std::fabs(normal.getY()), direction.getY() * std::fabs(normal.getX()));
    if (std::fabs(normal.getX()) == 1.0f && std::fabs(normal.getY()) == 1.0f)
        slide.setX(-slide.getX());
    slide.normalize();
    slide.scale(p_o->getSpeed());
    return p_o->getPosition() + slide;
}

int WorldManager::moveObject(Object* p_o, Vector where) {
    if (p_o->isSolid()) {
        // Its own list, not a shared one: the handlers may move objects too.
        const MoveDepth depth(m_move_depth);
        if (m_move_depth > m_collision_lists.size())
            m_collision_lists.emplace_back();
        std::vector<Object*>& collisions = m_collision_lists[m_move_depth - 1];
        findCollisions(p_o, where, collisions);
        if (!collisions.empty() && p_o->getSolidness() == HARD && p_o->getAvoidCollisions()) {
            if (const Object* p_obstacle = firstHard(collisions)) {
                const Vector slide = slidePosition(p_o, p_obstacle);
                findCollisions(p_o, slide, collisions);
                if (firstHard(collisions)) {
                    LogManager::getInstance().writeLog(
                        5, "WorldManager::moveObject(): Double collision. Object (avoid obstacles) cannot move.");
                    return -1;
                }
                where = slide;
            }
        }
        if (!collisions.empty() && !collide(p_o, collisions, where))
            return -1;
    }

    const Box before = getWorldBox(p_o);
    p_o->setPosition(where);
    if (boxIntersectsBox(before, m_boundary) && !boxIntersectsBox(getWorldBox(p_o), m_boundary)) {
        const EventOut out;
        p_o->eventHandler(&out);
    }
    if (p_o == m_p_view_following)
        followWithView(p_o->getPosition());
    return 0;
}

void WorldManager::update() {
    // The list as it stood when the turn began: objects created during this
    // turn first move on the next one, and objects marked for deletion are
    // still processed.
    SlotListWalk walk(m_scene_graph.activeList());
    while (Object* p_o = walk.next()) {
        // A collision handler earlier in this turn may have deactivated it.
        if (!p_o->isActive())
            continue;
        const Vector predicted = p_o->predictPosition();
        if (predicted != p_o->getPosition())
            moveObject(p_o, predicted);
        p_o->followPathStep();
        p_o->applyAcceleration();
    }

    // The walk reads the live length, so objects that destructors mark are
    // deleted in the same walk; markForDelete refuses an object already in
    // the list, so none is deleted twice.
    for (ObjectListIterator it(&m_deletions); !it.isDone(); it.next())
        delete it.currentObject();
    m_deletions.clear();
    m_marked.clear();
}

void WorldManager::draw() {
    DisplayManager& display = DisplayManager::getInstance();
    for (int altitude = 0; altitude <= MAX_ALTITUDE; ++altitude) {
        SlotListWalk walk(*m_scene_graph.visibleList(altitude));
        while (Object* p_o = walk.next()) {
            // A view object's position is on the screen, not in the world,
            // so it is drawn wherever the view has gone.
            if (boxIntersectsBox(getWorldBox(p_o), m_view) || dynamic_cast<const ViewObject*>(p_o))
                p_o->draw();
        }
        // Each altitude is a layer: its cells, then its glyphs, over the
        // altitudes below.
        display.endLayer();
    }
    if (m_overlay) {
        m_overlay();
        display.endLayer();
    }
}

ObjectList WorldManager::getAllObjects(bool include_inactive) const {
    if (include_inactive)
        return m_scene_graph.activeObjects() + m_scene_graph.inactiveObjects();
    return m_scene_graph.activeObjects();
}

ObjectList WorldManager::objectsOfType(const std::string& type) { return m_scene_graph.objectsOfType(type); }

void WorldManager::setViewPosition(Vector centre) {
    const float horizontal = m_view.getHorizontal();
    const float vertical = m_view.getVertical();
    float x = centre.getX() - horizontal * 0.5f;
    float y = centre.getY() - vertical * 0.5f;
    // The boundary is taken to start at the origin.
    if (horizontal + x > m_boundary.getHorizontal())
        x = m_boundary.getHorizontal() - horizontal;
    if (vertical + y > m_boundary.getVertical())
        y = m_boundary.getVertical() - vertical;
    x = std::max(0.0f, x);
    y = std::max(0.0f, y);
    setView(Box(Vector(x, y), horizontal, vertical));
}

// The display draws world positions relative to the view's corner, so it
// is told of every change.
void WorldManager::setView(Box view) {
    m_view = view;
    DisplayManager::getInstance().setViewOrigin(m_view.getCorner());
}

void WorldManager::setViewSlack(Vector slack) {
    if (!valueInRange(slack.getX(), 0.0f, 1.0f) || !valueInRange(slack.getY(), 0.0f, 1.0f))
        LogManager::getInstance().writeLog(
            "WorldManager::setViewSlack(): Warning! view slack units out of range [0-1]");
    m_view_slack = slack;
}

void WorldManager::setViewFollowing(Object* p_o) {
    m_p_view_following = p_o;
    if (p_o)
        setViewPosition(p_o->getPosition());
}

// Moves the view's centre just enough to keep the position inside the
// middle slack fraction of the view.
void WorldManager::followWithView(Vector position) {
    const float horizontal = m_view.getHorizontal();
    const float vertical = m_view.getVertical();
    Vector centre(m_view.getCorner().getX() + horizontal * 0.5f, m_view.getCorner().getY() + vertical * 0.5f);
    const float half_width = m_view_slack.getX() * horizontal * 0.5f;
    const float half_height = m_view_slack.getY() * vertical * 0.5f;

    const float left = centre.getX() - half_width;
    const float right = centre.getX() + half_width;
    if (position.getX() < left)
        centre.setX(centre.getX() - (left - position.getX()));
    else if (position.getX() > right)
        centre.setX(centre.getX() + (position.getX() - right));

    const float top = centre.getY() - half_height;
    const float bottom = centre.getY() + half_height;
    if (position.getY() < top)
        centre.setY(centre.getY() - (top - position.getY()));
    else if (position.getY() > bottom)
        centre.setY(centre.getY() + (position.getY() - bottom));

    setViewPosition(centre);
}

} // namespace ks
