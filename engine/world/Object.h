#pragma once

#include "engine/core/Box.h"
#include "engine/core/Vector.h"
#include "engine/presentation/Animation.h"
#include "engine/presentation/Shape.h"
#include "engine/world/CollisionFilter.h"
#include "engine/world/GridPlace.h"
#include "engine/world/ListPlaces.h"
#include "engine/world/Path.h"

#include <string>
#include <vector>

namespace ks {

class Event;
class PathFind;

/// How an object takes part in collisions. HARD and SOFT objects are solid;
/// SPECTRAL objects never collide.
enum Solidness : int {
    HARD = 0,
    SOFT = 1,
    SPECTRAL = 2,
};

/// The object's attributes, as indices of its modified flags. Its values are
/// those of an int, so that an index outside the attributes is still a value
/// of the type, which isModified() answers with false.
enum ObjectAttribute : int {
    ID = 0,
    ACTIVE = 1,
    VISIBLE = 2,
    EVENTS = 3,
    BOX = 4,
    POSITION = 5,
    TYPE = 6,
    ANIMATION = 7,
    ALTITUDE = 8,
    SOLIDNESS = 9,
    NO_SOFT = 10,
    SPEED = 11,
    DIRECTION = 12,
    ACCELERATION = 13,
    SHAPE = 14,
    PATH = 15,
    FOLLOW_PATH = 16,
    AVOID_COLLISIONS = 17,
    COLLISION_KINDS = 18,
};
/// The number of object attributes, one more than the last ObjectAttribute.
constexpr int OBJECT_ATTRIBUTE_COUNT = 19;

/// Altitudes run from 0 (drawn first) to MAX_ALTITUDE (drawn last).
constexpr int MAX_ALTITUDE = 4;
/// The most event types one object can be registered for.
constexpr int MAX_OBJ_EVENTS = 100;

/// Everything that lives in the game world. An object enters the world in its
/// constructor and leaves it in its destructor; while the world runs, game code
/// never deletes an object directly but hands it to the world manager's
/// markForDelete. Setters of the properties the world indexes (activity,
/// visibility, solidness, altitude, type, box) re-file the object first; the
/// first four commit the change only when that succeeds, while the type and
/// the box are stored whatever the re-filing gave (an inactive object is in
/// no type list, and is filed under its type when it is activated). Each
/// attribute has a modified flag, set when it changes, so that only changed
/// attributes need saving.
class Object {
public:
    /// Enters the world with the next id, at (1, 1), HARD, at the middle altitude.
    Object();
    /// Leaves the world: gives up its interests and its path search, and is forgotten as a search target.
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The object's id, unique while ids last: each object takes the next one.
    int getId() const { return m_id; }

    /// Re-files the object under the new type, then stores it (even when the
    /// re-filing failed, as it does for an inactive object).
    void setType(const std::string& type);
    /// The object's type, "(Undefined)" until one is set.
    const std::string& getType() const { return m_type; }

    /// @name Activity, visibility, altitude and solidness
    /// These four return 0 when the value is unchanged or the change was
    /// made, -1 when it was refused (the object then stays as it was).
    /// @{

    /// Moves the object in or out of the world's update, drawing and events.
    int setActive(bool active);
    /// Whether the object takes part in the world: true for a new object.
    bool isActive() const { return m_is_active; }
    /// Shows or hides the object; a hidden object is not drawn.
    int setVisible(bool visible);
    /// Whether the object is drawn: true for a new object.
    bool isVisible() const { return m_is_visible; }
    /// Sets the altitude, 0 to MAX_ALTITUDE; -1 for any other.
    int setAltitude(int altitude);
    /// The object's altitude, 0 to MAX_ALTITUDE.
    int getAltitude() const { return m_altitude; }
    /// Sets how the object takes part in collisions.
    int setSolidness(Solidness solidness);
    /// How the object takes part in collisions: HARD for a new object.
    Solidness getSolidness() const { return m_solidness; }
    /// @}

    /// HARD or SOFT.
    bool isSolid() const;

    /// The extent relative to the position, used for every overlap test.
    void setBox(Box box);
    /// The extent relative to the position.
    Box getBox() const { return m_box; }

    /// Shows the resource manager's sprite of that label from its first frame
    /// and makes the sprite's extent the object's box; -1 when there is no
    /// such sprite, leaving animation and box as they were.
    int setSprite(const std::string& label);
    /// The animation that shows the object's sprite, where it stands now.
    Animation getAnimation() const { return m_animation; }

    /// The figure drawn over the sprite; objects start with SHAPE_NONE.
    void setShape(const Shape& shape);
    /// The figure drawn over the sprite.
    Shape getShape() const { return m_shape; }

    /// When set, SOFT objects block this object's moves.
    void setNoSoft(bool no_soft);
    /// Whether SOFT objects block this object's moves.
    bool getNoSoft() const { return m_no_soft; }
    /// When set, a HARD object slides along HARD obstacles instead of stopping.
    void setAvoidCollisions(bool avoid_collisions);
    /// Whether the object slides along HARD obstacles instead of stopping.
    bool getAvoidCollisions() const { return m_avoid_collisions; }

    /// @name Collision kinds
    /// Which objects this one meets in collisions (see CollisionFilter): two
    /// objects meet only when each one's mask holds the other's kind. A new
    /// object is of kind 0 and meets every kind.
    /// @{

    /// Sets the object's kind, 0 to COLLISION_KIND_COUNT - 1; -1, with a log
    /// line, for any other, leaving the kind as it was.
    int setCollisionKind(int kind);
    /// The object's kind.
    int getCollisionKind() const { return m_collision_kind; }
    /// Sets the kinds the object meets, one bit per kind (kindMask).
    void setCollisionMask(CollisionMask mask);
    /// The kinds the object meets.
    CollisionMask getCollisionMask() const { return m_collision_mask; }
    /// The kind and the mask together.
    CollisionFilter getCollisionFilter() const { return CollisionFilter{m_collision_mask, m_collision_kind}; }
    /// Whether the two objects meet in collisions.
    bool meets(const Object& other) const { return getCollisionFilter().meets(other.getCollisionFilter()); }
    /// @}

    /// Places the object without testing collisions; moving with collisions
    /// is the world manager's moveObject. Always 0.
    virtual int setPosition(Vector position);
    /// The object's position in the world, in spaces.
    Vector getPosition() const { return m_position; }

    /// The direction is stored as given, not normalised: the velocity is
    /// direction times speed, so a direction of length 3 triples the speed.
    void setDirection(Vector direction) { m_direction = direction; }
    /// The direction as it was given.
    Vector getDirection() const { return m_direction; }
    /// Sets the speed, in spaces per step along the direction.
    void setSpeed(float speed);
    /// The speed, in spaces per step along the direction.
    float getSpeed() const { return m_speed; }
    /// Splits the velocity into a speed and a unit direction.
    void setVelocity(Vector velocity);
    /// The direction times the speed: the move of one step.
    Vector getVelocity() const;
    /// Added to the velocity once per step.
    void setAcceleration(Vector acceleration);
    /// What is added to the velocity once per step.
    Vector getAcceleration() const { return m_acceleration; }
    /// Where the velocity takes the object this step.
    Vector predictPosition() const;
    /// The once-per-step acceleration, run by the world's update.
    void applyAcceleration();

    /// Sets the path that the object follows while path following is on.
    void setPath(const Path& path);
    /// The path the object follows, with its current point.
    Path getPath() const { return m_path; }
    /// Turns path following on or off and aims at the path's current point.
    void setFollowPath(bool follow_path);
    /// Whether the object follows its path.
    bool getFollowPath() const { return m_follow_path; }
    /// Hands the object a path search, which it then owns: it deletes the
    /// search when the search's outcome arrives or when the object goes. A
    /// search already under way is withdrawn and deleted.
    void setPathFind(PathFind* p_path_find);
    /// The path search under way for the object, or null.
    PathFind* getPathFind() const { return m_p_path_find; }
    /// The once-per-step path walk, run by the world's update after the move:
    /// every point within reach this step is reached at once.
    void followPathStep();

    /// Registers with the manager that produces the event type; 0 or -1.
    int registerInterest(const std::string& event_type);
    /// Undoes one registration of the event type; 0 or -1.
    int unregisterInterest(const std::string& event_type);
    /// The event types registered for, in registration order.
    int getEventCount() const { return static_cast<int>(m_event_names.size()); }
    /// The event type of that registration; empty for an index out of range.
    std::string getEventName(int index) const;

    /// Handles path events (a found path is followed); 0 for every other
    /// event, 1 for a path event.
    virtual int eventHandler(const Event* p_event);
    /// Draws the animation's current frame centred on the position and moves
    /// the animation on, then the shape unless it is SHAPE_NONE; the
    /// animation's result, 0 or -1.
    virtual int draw();

    /// The attribute text of the attributes that the list selects: words
    /// such as "POSITION," (each with its comma), "ALL" for every attribute,
    /// or an empty list for those changed since they were last written.
    /// Writing an attribute clears its modified flag.
    virtual std::string serialize(std::string attributes);
    /// Sets the object from attribute text through its own setters, key by
    /// key for the keys present; text from elsewhere is checked before it is
    /// applied, and whatever does not fit is left alone with a log line. 0.
    virtual int deserialize(std::string text);

    /// Whether any attribute changed since it was last saved.
    virtual bool isModified() const;
    /// Whether the attribute changed; false for an index outside the attributes.
    virtual bool isModified(ObjectAttribute attribute) const;

private:
    // The world's bookkeeping of where the object is filed.
    friend class SlotList;
    friend class CollisionGrid;
    friend class SceneGraph;

    // Gives up every registered interest, latest first.
    void unregisterAll();

    // The steps of deserialize that read more than one key or need more
    // than a setter; each reads the parse that deserialize made.
    void readId();
    void readEvents();
    void readBox();
    void readPosition();
    void readMotion();
    void readShape();
    void readPath(const std::string& text);
    void readCollisionKinds();
    // Stores the kind and mask and tells the collision grid.
    void changeCollisionFilter(CollisionFilter filter);

    // Points the direction at the point, as a unit vector.
    void aimAt(Vector point);
    // Withdraws the path search from the path manager and deletes it.
    void discardPathFind();

    static int s_next_id;

    int m_id;
    int m_altitude = MAX_ALTITUDE / 2;
    std::string m_type = "(Undefined)";
    Box m_box = Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f);
    Vector m_position = Vector(1.0f, 1.0f);
    Vector m_direction;
    float m_speed = 0.0f;
    Vector m_acceleration;
    Solidness m_solidness = HARD;
    Animation m_animation;
    // Most objects register for a few event types or none, so the names
    // take room only as they come.
    std::vector<std::string> m_event_names;
    Shape m_shape;
    // Here it fills the gap the shape leaves before the pointer.
    CollisionMask m_collision_mask = MEETS_EVERY_KIND;
    PathFind* m_p_path_find = nullptr;
    Path m_path;
    ListPlaces m_list_places;
    GridPlace m_grid_place;
    // The flags together, so that thousands of objects pay no padding for
    // them.
    bool m_modified[OBJECT_ATTRIBUTE_COUNT];
    bool m_is_active = true;
    bool m_is_visible = true;
    bool m_no_soft = false;
    bool m_follow_path = false;
    bool m_avoid_collisions = false;
    std::uint8_t m_collision_kind = DEFAULT_COLLISION_KIND;
    // Whether the kind or mask ever changed: an object that kept the
    // defaults writes no kind keys (absent keys read as the defaults), so its
    // text is what it was before objects had kinds.
    bool m_collision_kinds_given = false;
};

} // namespace ks
