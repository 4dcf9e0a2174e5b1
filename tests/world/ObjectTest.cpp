/*
 * Checks how ks::Object keeps its own state and how a change to it reaches the world's lists, the
 * scene graph and the event managers. Objects are created with new and file themselves with the
 * world, so the tests read results back through the world's lists as well as through the getters.
 * Refused calls are judged by their return value, by the log line they write and by the state they
 * leave untouched. Removal and movement take effect in world.update(), so tests of deletion or
 * path walking must call it before looking at the outcome.
 */
#include "engine/app/GameManager.h"
#include "engine/core/EventStep.h"
#include "engine/io/InputManager.h"
#include "engine/io/NetworkManager.h"
#include "engine/world/EventPath.h"
#include "tests/world/WorldTest.h"

#include <string>
#include <vector>

namespace {

using ks::Object;
using ks::Vector;
using kstest::contents;

class ObjectTest : public kstest::WorldTest {};

TEST_F(ObjectTest, NewObjectsTakeConsecutiveIdsAndStartWithTheDefaults) {
    Object* p_first = new Object;
    Object* p_second = new Object;

    // Exact ids hold only if counting starts afresh for this test, whichever tests ran before it.
    EXPECT_EQ(p_first->getId(), 1);
    EXPECT_EQ(p_second->getId(), 2);
    EXPECT_EQ(p_first->getType(), "(Undefined)");
    EXPECT_EQ(p_first->getPosition(), Vector(1, 1));
    EXPECT_EQ(p_first->getBox(), ks::Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f));
    EXPECT_EQ(p_first->getDirection(), Vector());
    EXPECT_EQ(p_first->getSpeed(), 0.0f);
    EXPECT_EQ(p_first->getAcceleration(), Vector());
    EXPECT_EQ(p_first->getAltitude(), 2);
    EXPECT_EQ(p_first->getSolidness(), ks::HARD);
    EXPECT_TRUE(p_first->isActive());
    EXPECT_TRUE(p_first->isVisible());
    EXPECT_FALSE(p_first->getNoSoft());
    EXPECT_FALSE(p_first->getAvoidCollisions());
    EXPECT_FALSE(p_first->getFollowPath());
    EXPECT_EQ(p_first->getEventCount(), 0);
    // No insert call was made: construction alone files an object, in order of creation.
    EXPECT_EQ(contents(world.getAllObjects()), (std::vector<Object*>{p_first, p_second}));
}

TEST_F(ObjectTest, EveryAttributeStartsModifiedAndTheScanStopsAtTheFirstFlag) {
    Object* p_o = new Object;
    for (int attribute = 0; attribute < ks::OBJECT_ATTRIBUTE_COUNT; ++attribute)
        EXPECT_TRUE(p_o->isModified(static_cast<ks::ObjectAttribute>(attribute))) << attribute;

    // The level goes up just before the scan because the evidence is in the log: a single line,
    // for attribute 0, shows that the scan ended at the first set flag instead of visiting the
    // rest.
    log.setLogLevel(20);
    EXPECT_TRUE(p_o->isModified());
    EXPECT_EQ(countInLog("Object::isModified(): "), 1);
    EXPECT_EQ(countInLog("Object::isModified(): 0 is true"), 1);
}

TEST_F(ObjectTest, AnAttributeIndexOutsideTheAttributesIsNeverModified) {
    Object* p_o = new Object;
    // The count is the first value past the end, since the valid indices run from 0 to one below
    // it. A bad index must answer false rather than read beyond the flags.
    EXPECT_FALSE(p_o->isModified(static_cast<ks::ObjectAttribute>(ks::OBJECT_ATTRIBUTE_COUNT)));
    EXPECT_FALSE(p_o->isModified(static_cast<ks::ObjectAttribute>(-1)));
    EXPECT_FALSE(p_o->isModified(static_cast<ks::ObjectAttribute>(1000)));
}

TEST_F(ObjectTest, RefusedAltitudesAndSolidnessesLeaveTheObjectUnchanged) {
    Object* p_o = new Object;

    // 5 and -1 are the nearest values on either side of the accepted range 0 to 4.
    EXPECT_EQ(p_o->setAltitude(5), -1);
    EXPECT_EQ(countInLog("Object::setAltitude(): Altitude 5 not in range [0,4].  Ignored."), 1);
    EXPECT_EQ(p_o->setAltitude(-1), -1);
    EXPECT_EQ(countInLog("Object::setAltitude(): Altitude -1 not in range [0,4].  Ignored."), 1);
    EXPECT_EQ(p_o->getAltitude(), 2);
    // The getter alone would not show a half-done change; the object must also still be filed
    // under altitude 2 in the scene graph.
    EXPECT_EQ(contents(world.getSceneGraph().visibleObjects(2)), std::vector<Object*>{p_o});

    EXPECT_EQ(p_o->setSolidness(static_cast<ks::Solidness>(3)), -1);
    EXPECT_EQ(countInLog("Object::setSolidness(): Solidness 3 not one of HARD, SOFT or SPECTRAL."), 1);
    EXPECT_EQ(p_o->getSolidness(), ks::HARD);
}

TEST_F(ObjectTest, AcceptedAltitudeAndSolidnessAreRefiled) {
    Object* p_o = new Object;
    ks::SceneGraph& graph = world.getSceneGraph();

    EXPECT_EQ(p_o->setAltitude(4), 0);
    // The object has to leave its old altitude list as well as join the new one, or it would be
    // listed twice.
    EXPECT_TRUE(graph.visibleObjects(2).isEmpty());
    EXPECT_EQ(contents(graph.visibleObjects(4)), std::vector<Object*>{p_o});

    // SPECTRAL is the one solidness here that does not count as solid, so the object drops out of
    // the solid list; SOFT brings it back.
    EXPECT_EQ(p_o->setSolidness(ks::SPECTRAL), 0);
    EXPECT_FALSE(p_o->isSolid());
    EXPECT_TRUE(graph.solidObjects().isEmpty());
    EXPECT_EQ(p_o->setSolidness(ks::SOFT), 0);
    EXPECT_TRUE(p_o->isSolid());
    EXPECT_EQ(contents(graph.solidObjects()), std::vector<Object*>{p_o});
}

TEST_F(ObjectTest, ChangingTheBoxRefilesTheObjectAtTheEndOfItsLists) {
    Object* p_a = new Object;
    Object* p_b = new Object;
    // A new box takes the object out of its lists and appends it again. p_a was created first, yet
    // {p_a, p_b} becomes {p_b, p_a}, so list order is not a lasting record of creation order.
    p_a->setBox(ks::Box(Vector(-1, -1), 2, 2));
    EXPECT_EQ(p_a->getBox(), ks::Box(Vector(-1, -1), 2, 2));
    EXPECT_EQ(contents(world.getAllObjects()), (std::vector<Object*>{p_b, p_a}));
    EXPECT_EQ(contents(world.getSceneGraph().solidObjects()), (std::vector<Object*>{p_b, p_a}));
}

TEST_F(ObjectTest, TheDirectionIsKeptAsGivenSoItsLengthScalesTheSpeed) {
    Object* p_o = new Object;
    p_o->setDirection(Vector(0, 3));
    p_o->setSpeed(0.25f);
    // The step is direction times speed without normalising: (1, 1) + (0, 3) * 0.25 = (1, 1.75).
    EXPECT_EQ(p_o->predictPosition(), Vector(1, 1.75f));
    EXPECT_EQ(p_o->getDirection(), Vector(0, 3));
    EXPECT_EQ(p_o->getVelocity(), Vector(0, 0.75f));
}

TEST_F(ObjectTest, AVelocityIsSplitIntoSpeedAndUnitDirection) {
    Object* p_o = new Object;
    // The speed is the length, sqrt(9 + 16) = 5, and the direction is the vector divided by it,
    // (3/5, 4/5).
    p_o->setVelocity(Vector(3, 4));
    EXPECT_FLOAT_EQ(p_o->getSpeed(), 5.0f);
    EXPECT_FLOAT_EQ(p_o->getDirection().getX(), 0.6f);
    EXPECT_FLOAT_EQ(p_o->getDirection().getY(), 0.8f);

    // A zero vector has no length to divide by, so both parts must come out as zero instead of
    // NaN.
    p_o->setVelocity(Vector());
    EXPECT_EQ(p_o->getSpeed(), 0.0f);
    EXPECT_EQ(p_o->getDirection(), Vector());
}

TEST_F(ObjectTest, OneAccelerationStepBendsTheVelocity) {
    Object* p_o = new Object;
    p_o->setDirection(Vector(1, 0));
    p_o->setSpeed(1);
    p_o->setAcceleration(Vector(0, 0.1f));
    // The velocity (1, 0) becomes (1, 0.1). Its length is sqrt(1.01), about 1.005, and the unit
    // direction has y = 0.1 / 1.005, about 0.0995, hence the bounds 0.09 and 0.1 below.
    p_o->applyAcceleration();
    EXPECT_NEAR(p_o->getSpeed(), 1.005f, 1e-4);
    EXPECT_NEAR(p_o->getDirection().getMagnitude(), 1.0f, 1e-6);
    EXPECT_GT(p_o->getDirection().getY(), 0.09f);
    EXPECT_LT(p_o->getDirection().getY(), 0.1f);
}

TEST_F(ObjectTest, NoAccelerationLeavesAnUnnormalisedDirectionAlone) {
    Object* p_o = new Object;
    p_o->setDirection(Vector(0, 3));
    p_o->setSpeed(0.25f);
    // With zero acceleration the velocity must not be split again: that would turn direction (0,
    // 3) and speed 0.25 into (0, 1) and 0.75, the same velocity but not the values the caller set.
    p_o->applyAcceleration();
    EXPECT_EQ(p_o->getDirection(), Vector(0, 3));
    EXPECT_EQ(p_o->getSpeed(), 0.25f);
}

// Each event type is registered with the manager that produces it.
struct Routing {
    const char* event_type;
    // Holding the accessor instead of a reference puts off getInstance() until a test calls it,
    // and the common base type lets one table cover different managers.
    ks::EventManager& (*manager)();
};

ks::EventManager& gameManager() { return ks::GameManager::getInstance(); }
ks::EventManager& inputManager() { return ks::InputManager::getInstance(); }
ks::EventManager& networkManager() { return ks::NetworkManager::getInstance(); }
ks::EventManager& worldManager() { return ks::WorldManager::getInstance(); }

// Several types share a manager, and a name without the ks- prefix, points_add, goes to the world
// manager.
const Routing ROUTES[] = {
    {"ks-step", gameManager},
    {"ks-keyboard", inputManager},
    {"ks-mouse", inputManager},
    {"ks-network", networkManager},
    {"ks-keyboard-network", networkManager},
    {"ks-mouse-network", networkManager},
    {"ks-custom-network", networkManager},
    {"ks-view", worldManager},
    {"points_add", worldManager},
};

TEST_F(ObjectTest, InterestIsRegisteredAndWithdrawnWithTheManagerOfTheEventType) {
    for (const Routing& route : ROUTES) {
        SCOPED_TRACE(route.event_type);
        // Objects of earlier rounds stay in the world, but they have withdrawn their interest, so
        // the list for this type must hold just the new one.
        Object* p_o = new Object;
        ASSERT_EQ(p_o->registerInterest(route.event_type), 0);
        EXPECT_EQ(contents(route.manager().getInterested(route.event_type)), std::vector<Object*>{p_o});
        EXPECT_EQ(p_o->getEventName(0), route.event_type);

        ASSERT_EQ(p_o->unregisterInterest(route.event_type), 0);
        EXPECT_TRUE(route.manager().getInterested(route.event_type).isEmpty());
        EXPECT_EQ(p_o->getEventCount(), 0);
    }
}

TEST_F(ObjectTest, TheWorldRefusesInterestInTheEventsItSendsItself) {
    Object* p_o = new Object;
    // A refusal by the manager must also keep the type out of the object's own list, which is why
    // the event count is checked afterwards.
    EXPECT_EQ(p_o->registerInterest("ks-collision"), -1);
    EXPECT_EQ(p_o->registerInterest("ks-out"), -1);
    EXPECT_EQ(p_o->getEventCount(), 0);
    EXPECT_EQ(countInLog("WorldManager::isValid(): Event ks-collision handled automatically."), 1);
    EXPECT_EQ(countInLog("WorldManager::isValid(): Event ks-out handled automatically."), 1);
}

TEST_F(ObjectTest, TheHundredAndFirstInterestIsRefused) {
    Object* p_o = new Object;
    // The modulo yields ten names registered ten times apiece, so repeated registrations take up
    // slots too: 10 * 10 fills the limit of 100.
    for (int i = 0; i < ks::MAX_OBJ_EVENTS; ++i)
        ASSERT_EQ(p_o->registerInterest("type-" + std::to_string(i % 10)), 0);
    EXPECT_EQ(p_o->registerInterest("one-too-many"), -1);
    EXPECT_EQ(p_o->getEventCount(), ks::MAX_OBJ_EVENTS);
    EXPECT_EQ(countInLog("Object::registerInterest(): maximum (100) reached, cannot register for event 'one-too-many'"),
              1);
    // The object's limit must hold before the manager hears of the type; otherwise the manager
    // would list an object that has no record to withdraw later.
    EXPECT_TRUE(world.getInterested("one-too-many").isEmpty());
}

TEST_F(ObjectTest, UnregisteringATypeNeverRegisteredIsRefused) {
    Object* p_o = new Object;
    p_o->registerInterest("ks-step");
    EXPECT_EQ(p_o->unregisterInterest("ks-view"), -1);
    EXPECT_EQ(countInLog("Object::unregisterInterest(): event 'ks-view' not previously registered"), 1);
    EXPECT_EQ(p_o->getEventCount(), 1);
}

TEST_F(ObjectTest, UnregisteringClosesTheGapInRegistrationOrder) {
    Object* p_o = new Object;
    // The repeated "a" shows that one call removes one registration, the earliest: a, b, a, c
    // becomes b, a, c. Later entries move down, so an index into the names does not survive a
    // removal.
    for (const char* type : {"a", "b", "a", "c"})
        p_o->registerInterest(type);
    EXPECT_EQ(p_o->unregisterInterest("a"), 0);
    ASSERT_EQ(p_o->getEventCount(), 3);
    EXPECT_EQ(p_o->getEventName(0), "b");
    EXPECT_EQ(p_o->getEventName(1), "a");
    EXPECT_EQ(p_o->getEventName(2), "c");
}

TEST_F(ObjectTest, ADeletedObjectWithdrawsAllItsInterest) {
    Object* p_o = new Object;
    // The list spans the four managers and registers ks-view twice, so cleaning up must withdraw
    // duplicates as well. An entry left behind would point to a destroyed object.
    for (const char* type : {"ks-step", "ks-keyboard", "ks-network", "ks-view", "ks-view"})
        ASSERT_EQ(p_o->registerInterest(type), 0);
    world.markForDelete(p_o);
    world.update();
    EXPECT_TRUE(ks::GameManager::getInstance().getInterested("ks-step").isEmpty());
    EXPECT_TRUE(ks::InputManager::getInstance().getInterested("ks-keyboard").isEmpty());
    EXPECT_TRUE(ks::NetworkManager::getInstance().getInterested("ks-network").isEmpty());
    EXPECT_TRUE(world.getInterested("ks-view").isEmpty());
    EXPECT_TRUE(world.getAllObjects(true).isEmpty());
}

// Builds the event a finished search would send. Status 2 means a path was found and 0 that the
// search failed.
ks::EventPath pathEvent(int status, std::vector<Vector> points) {
    ks::EventPath event;
    event.setStatus(status);
    event.setPath(ks::Path(points));
    return event;
}

TEST_F(ObjectTest, AFoundPathIsTakenAndFollowed) {
    Object* p_o = new Object;
    const ks::EventPath event = pathEvent(2, {Vector(1, 5), Vector(4, 5)});
    EXPECT_EQ(p_o->eventHandler(&event), 1);
    EXPECT_EQ(p_o->getPath().getPoints(), (std::vector<Vector>{Vector(1, 5), Vector(4, 5)}));
    EXPECT_TRUE(p_o->getFollowPath());
    // Following begins by aiming at the first point: from (1, 1) to (1, 5) is (0, 4), which as a
    // unit vector is (0, 1).
    EXPECT_EQ(p_o->getDirection(), Vector(0, 1));
}

TEST_F(ObjectTest, AFailedSearchLeavesThePathAlone) {
    Object* p_o = new Object;
    // The event carries a point despite its failed status, so the test shows that the status
    // decides and not the presence of points. The event still counts as handled and returns 1.
    const ks::EventPath event = pathEvent(0, {Vector(1, 5)});
    EXPECT_EQ(p_o->eventHandler(&event), 1);
    EXPECT_EQ(p_o->getPath().getCount(), 0);
    EXPECT_FALSE(p_o->getFollowPath());
}

TEST_F(ObjectTest, TheBaseHandlerIgnoresOtherEvents) {
    Object* p_o = new Object;
    const ks::EventStep step(3);
    EXPECT_EQ(p_o->eventHandler(&step), 0);
    // It has the type name of a path event but not its class. The handler must check the dynamic
    // cast, log the mismatch and return 0 instead of reading a path that is not there.
    ks::Event impostor;
    impostor.setType("ks-path");
    EXPECT_EQ(p_o->eventHandler(&impostor), 0);
    EXPECT_EQ(countInLog("Object::eventHandler(): Error! Dynamic cast to EventPath failed."), 1);
}

TEST_F(ObjectTest, PointsWithinReachAreAllWalkedInOneStep) {
    Object* p_o = new Object;
    p_o->setSpeed(1);
    p_o->setPath(ks::Path({Vector(1.5f, 1), Vector(2, 1), Vector(2, 1.7f)}));
    p_o->setFollowPath(true);

    // Reach is measured afresh from every point taken: the gaps are 0.5, 0.5 and 0.7, each within
    // the speed of 1, although together they make 1.7. Speed is thus no limit on the distance
    // covered in one such step.
    p_o->followPathStep();
    EXPECT_EQ(p_o->getPosition(), Vector(2, 1.7f));
    EXPECT_EQ(p_o->getDirection(), Vector());
    EXPECT_FALSE(p_o->getFollowPath());
    EXPECT_TRUE(p_o->getPath().isDone());
}

TEST_F(ObjectTest, AFarPointIsAimedAtAndReachedThroughTheWorld) {
    Object* p_o = new Object;
    p_o->setSolidness(ks::SPECTRAL);
    p_o->setSpeed(1);
    p_o->setPath(ks::Path({Vector(1, 3.5f)}));
    p_o->setFollowPath(true);
    EXPECT_EQ(p_o->getDirection(), Vector(0, 1));

    world.update(); // moved to (1, 2): the point is still out of reach
    EXPECT_EQ(p_o->getPosition(), Vector(1, 2));
    EXPECT_TRUE(p_o->getFollowPath());
    world.update(); // moved to (1, 3): the point is within reach and taken
    EXPECT_EQ(p_o->getPosition(), Vector(1, 3.5f));
    EXPECT_FALSE(p_o->getFollowPath());
    // One more turn shows that the direction was cleared on arrival; with speed still 1, a
    // leftover direction would carry the object past the goal.
    world.update();
    EXPECT_EQ(p_o->getPosition(), Vector(1, 3.5f));
}

TEST_F(ObjectTest, AStillObjectKeepsAimingWithoutMoving) {
    Object* p_o = new Object;
    // The speed is still the default 0, so the point 3 away is out of reach and the path stays
    // open while the direction is already (1, 0).
    p_o->setPath(ks::Path({Vector(4, 1)}));
    p_o->setFollowPath(true);
    world.update();
    EXPECT_EQ(p_o->getPosition(), Vector(1, 1));
    EXPECT_EQ(p_o->getDirection(), Vector(1, 0));
    EXPECT_TRUE(p_o->getFollowPath());
}

} // namespace
