/*
 * Checks how a world moves an object: which objects hear of a collision, whether the move happens,
 * and where a sliding object ends. A test builds objects with plain new, asks the world to move
 * one or to update, and then compares the return value, the final position and what the objects
 * noted. Objects of one test write to a shared journal, so the order of events between them can be
 * compared too. The value-parameterized suites take their rows from tables, and the last tests
 * call the normal calculation directly, without moving anything.
 */
#include "engine/world/Collision.h"
#include "engine/world/EventCollision.h"
#include "tests/world/WorldTest.h"

#include <string>
#include <vector>

namespace {

using ks::Box;
using ks::Object;
using ks::Vector;
using kstest::BOTH_TOLD;
using kstest::Recorder;
using Journal = std::vector<std::string>;

class MovementTest : public kstest::WorldTest {
protected:
    // Shared by the recorders of one test, so entries from different objects stand in the order in
    // which they were told.
    Journal journal;
};

// One row of the solidness table: a mover meets another object, and the row holds the exact
// journal and result expected.
struct Pairing {
    // Becomes the test's name suffix, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    ks::Solidness mover;
    bool no_soft;
    ks::Solidness other;
    Journal events;
    // 0 when the move happens, -1 when it is refused.
    int result;
};


class SolidnessPairingTest : public MovementTest, public ::testing::WithParamInterface<Pairing> {};

TEST_P(SolidnessPairingTest, TheRulesDecideWhoIsToldAndWhetherTheMoveHappens) {
    const Pairing& pairing = GetParam();
    Recorder* p_mover = new Recorder(journal, "mover", Vector(1, 1), pairing.mover);
    p_mover->setNoSoft(pairing.no_soft);
    // The pointer is not kept or handed to the world, yet the move below must find this object:
    // constructing it is enough to take part.
    new Recorder(journal, "other", Vector(2, 1), pairing.other);

    EXPECT_EQ(world.moveObject(p_mover, Vector(2, 1)), pairing.result);
    EXPECT_EQ(journal, pairing.events);
    // A refused move leaves the mover exactly at its start; there is no partial step.
    EXPECT_EQ(p_mover->getPosition(), pairing.result == 0 ? Vector(2, 1) : Vector(1, 1));
}

// Two conditions refuse a move here: both objects are HARD, or the mover has no_soft set and the
// other is SOFT. A SOFT mover with no_soft still enters a HARD object. Being told is separate from
// being stopped: both hear of the collision even when the move succeeds, unless one of them is
// SPECTRAL, and then neither does.
INSTANTIATE_TEST_SUITE_P(AllPairings, SolidnessPairingTest,
                         ::testing::Values(Pairing{"HardIntoHard", ks::HARD, false, ks::HARD, BOTH_TOLD, -1},
                                           Pairing{"HardIntoSoft", ks::HARD, false, ks::SOFT, BOTH_TOLD, 0},
                                           Pairing{"NoSoftHardIntoSoft", ks::HARD, true, ks::SOFT, BOTH_TOLD, -1},
                                           Pairing{"SoftIntoHard", ks::SOFT, false, ks::HARD, BOTH_TOLD, 0},
                                           Pairing{"SoftIntoSoft", ks::SOFT, false, ks::SOFT, BOTH_TOLD, 0},
                                           Pairing{"NoSoftSoftIntoSoft", ks::SOFT, true, ks::SOFT, BOTH_TOLD, -1},
                                           Pairing{"NoSoftSoftIntoHard", ks::SOFT, true, ks::HARD, BOTH_TOLD, 0},
                                           Pairing{"SpectralIntoHard", ks::SPECTRAL, false, ks::HARD, {}, 0},
                                           Pairing{"HardIntoSpectral", ks::HARD, false, ks::SPECTRAL, {}, 0}),
                         [](const ::testing::TestParamInfo<Pairing>& info) { return info.param.name; });

// Notes the collision events it receives and may turn spectral on the first.
class Target : public Object {
public:
    int eventHandler(const ks::Event* p_event) override {
        if (const auto* p_collision = dynamic_cast<const ks::EventCollision*>(p_event))
            collisions.push_back(*p_collision);
        if (yield_on_collision)
            setSolidness(ks::SPECTRAL);
        return 0;
    }
    // Holds copies, so the test can read them after moveObject has returned without relying on the
    // lifetime of the event passed in.
    std::vector<ks::EventCollision> collisions;
    bool yield_on_collision = false;
};

TEST_F(MovementTest, TheCollisionEventNamesTheMoverTheOtherAndTheTargetPosition) {
    Target* p_mover = new Target;
    Target* p_other = new Target;
    // The three positions differ on purpose: the mover starts at (1, 1), the other stands at (2,
    // 1.5) and the target is (2, 1.2). An event carrying either object's own position would fail.
    p_other->setPosition(Vector(2, 1.5f));

    world.moveObject(p_mover, Vector(2, 1.2f));
    for (Target* p_told : {p_mover, p_other}) {
        ASSERT_EQ(p_told->collisions.size(), 1u);
        EXPECT_EQ(p_told->collisions[0].getObject1(), p_mover);
        EXPECT_EQ(p_told->collisions[0].getObject2(), p_other);
        EXPECT_EQ(p_told->collisions[0].getPosition(), Vector(2, 1.2f));
    }
}

// Both objects start HARD, which alone would give -1. The other turns SPECTRAL while handling the
// event, and the move then succeeds, so the solidness has to be read after the handlers have run.
TEST_F(MovementTest, TheRulesReadTheSolidnessThatTheHandlersLeave) {
    Object* p_mover = new Object;
    Target* p_other = new Target;
    p_other->setPosition(Vector(2, 1));
    p_other->yield_on_collision = true;

    EXPECT_EQ(world.moveObject(p_mover, Vector(2, 1)), 0);
    EXPECT_EQ(p_mover->getPosition(), Vector(2, 1));
}

TEST_F(MovementTest, EachOverlappedObjectIsAnEventInSolidListOrder) {
    // A SOFT mover is not stopped by the HARD object b, so both overlaps are reported within one
    // successful move. The spectral object lies exactly on the target and still adds no entry.
    Recorder* p_mover = new Recorder(journal, "mover", Vector(1, 1), ks::SOFT);
    new Recorder(journal, "a", Vector(3, 1.3f), ks::SOFT);
    new Recorder(journal, "spectral", Vector(3, 1), ks::SPECTRAL);
    new Recorder(journal, "b", Vector(3, 0.7f), ks::HARD);

    EXPECT_EQ(world.moveObject(p_mover, Vector(3, 1)), 0);
    EXPECT_EQ(journal, (Journal{"mover ks-collision", "a ks-collision", "mover ks-collision", "b ks-collision"}));
}

TEST_F(MovementTest, TheWorldUpdateMovesByTheVelocityThroughTheRules) {
    Recorder* p_mover = new Recorder(journal, "mover", Vector(1, 1));
    Recorder* p_still = new Recorder(journal, "still", Vector(5, 5));
    new Recorder(journal, "wall", Vector(2, 1));
    // The update would take the mover from (1, 1) to (2, 1), where the wall stands. It is stopped
    // and both are told, just as with a direct moveObject call, while the object without velocity
    // stays put.
    p_mover->setVelocity(Vector(1, 0));

    world.update();
    EXPECT_EQ(p_mover->getPosition(), Vector(1, 1));
    EXPECT_EQ(p_still->getPosition(), Vector(5, 5));
    EXPECT_EQ(journal, (Journal{"mover ks-collision", "wall ks-collision"}));
}

TEST_F(MovementTest, LeavingTheWorldIsToldOncePerExit) {
    Recorder* p_o = new Recorder(journal, "o", Vector(79.8f, 12), ks::SPECTRAL);
    const struct {
        float x;
        size_t outs;
    } moves[] = {{81, 1}, {82, 1}, {79, 1}, {40, 1}, {90, 2}, {-5, 2}};
    for (const auto& move : moves) {
        SCOPED_TRACE(move.x);
        EXPECT_EQ(world.moveObject(p_o, Vector(move.x, 12)), 0);
        // The parentheses build a vector of that many equal entries; braces would not mean the
        // same.
        EXPECT_EQ(journal, Journal(move.outs, "o ks-out"));
    }
}

// A HARD object that avoids collisions, moving onto a HARD obstacle.
struct Slide {
    const char* name;
    Vector start;
    Vector direction;
    float speed;
    Vector obstacle_position;
    Box obstacle_box;
    Vector end;
};

// With a side just under 1, boxes whose positions are one unit apart do not overlap: at 10 it
// spans 9.5 to 10.49.
const Box SMALL = Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f);

class SlideTest : public MovementTest, public ::testing::WithParamInterface<Slide> {};

TEST_P(SlideTest, AHardObstacleDivertsTheMoveAlongItsSide) {
    const Slide& slide = GetParam();
    Object* p_o = new Object;
    p_o->setPosition(slide.start);
    p_o->setAvoidCollisions(true);
    p_o->setDirection(slide.direction);
    p_o->setSpeed(slide.speed);
    Object* p_obstacle = new Object;
    p_obstacle->setPosition(slide.obstacle_position);
    p_obstacle->setBox(slide.obstacle_box);

    EXPECT_EQ(world.moveObject(p_o, p_o->predictPosition()), 0);
    EXPECT_NEAR(p_o->getPosition().getX(), slide.end.getX(), 1e-5);
    EXPECT_NEAR(p_o->getPosition().getY(), slide.end.getY(), 1e-5);
    // The slide changes only the position; the object keeps heading towards the obstacle.
    EXPECT_EQ(p_o->getDirection(), slide.direction);
}

// Placed at (10, 12) it covers x from 0 to 20 and y from 11.5 to 12.5. An object at y 10.5 with a
// 0.99 box reaches 10.99 and is clear of it.
const Box FLOOR = Box(Vector(-10, -0.5f), 20, 1);
const Box WALL = Box(Vector(-0.5f, -10), 1, 20);
// One axis of a diagonal step of length 1.5, about 1.06. The corner row thus ends near (6.94,
// 9.06), moved at right angles to its direction (1, 1).
const float DIAGONAL_STEP = 1.5f / 1.41421356f;

INSTANTIATE_TEST_SUITE_P(
    Sides, SlideTest,
    ::testing::Values(Slide{"AlongAFloor", Vector(5, 10.5f), Vector(1, 1), 1, Vector(10, 12), FLOOR, Vector(6, 10.5f)},
                      Slide{"StraightOntoAFloor", Vector(5, 10.5f), Vector(0, 1), 1, Vector(10, 12), FLOOR,
                            Vector(5, 10.5f)},
                      Slide{"DownAWall", Vector(8, 10), Vector(1, 1), 1.5f, Vector(10, 10), WALL, Vector(8, 11.5f)},
                      Slide{"BackFromACorner", Vector(8, 8), Vector(1, 1), 1.5f, Vector(10, 10), SMALL,
                            Vector(8 - DIAGONAL_STEP, 8 + DIAGONAL_STEP)}),
    [](const ::testing::TestParamInfo<Slide>& info) { return info.param.name; });

// The soft object is level with the end of the slide, (6, 10.5), and a full unit above the
// requested (6, 11.5). Its event therefore comes from the diverted position. The floor that caused
// the slide is not told.
TEST_F(MovementTest, ASlideTellsTheSoftObjectsAtItsEnd) {
    Recorder* p_o = new Recorder(journal, "slider", Vector(5, 10.5f));
    p_o->setAvoidCollisions(true);
    p_o->setDirection(Vector(1, 1));
    p_o->setSpeed(1);
    Recorder* p_floor = new Recorder(journal, "floor", Vector(10, 12));
    p_floor->setBox(FLOOR);
    new Recorder(journal, "soft", Vector(6.5f, 10.5f), ks::SOFT);

    EXPECT_EQ(world.moveObject(p_o, Vector(6, 11.5f)), 0);
    EXPECT_EQ(p_o->getPosition(), Vector(6, 10.5f));
    EXPECT_EQ(journal, (Journal{"slider ks-collision", "soft ks-collision"}));
}

// The same layout with a HARD block at the slide's end. There is no second diversion: the object
// stays at its start, the call returns -1, nobody is told, and the refusal shows only in the log.
TEST_F(MovementTest, ASlideOntoAnotherHardObjectIsADoubleCollision) {
    Recorder* p_o = new Recorder(journal, "slider", Vector(5, 10.5f));
    p_o->setAvoidCollisions(true);
    p_o->setDirection(Vector(1, 1));
    p_o->setSpeed(1);
    Recorder* p_floor = new Recorder(journal, "floor", Vector(10, 12));
    p_floor->setBox(FLOOR);
    new Recorder(journal, "block", Vector(6.5f, 10.5f), ks::HARD);

    EXPECT_EQ(world.moveObject(p_o, Vector(6, 11.5f)), -1);
    EXPECT_EQ(p_o->getPosition(), Vector(5, 10.5f));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(countInLog("WorldManager::moveObject(): Double collision. Object (avoid obstacles) cannot move."), 1);
}

TEST_F(MovementTest, OnlyHardObjectsThatAskForItSlide) {
    const struct {
        ks::Solidness solidness;
        bool avoid;
        int result;
        Vector end;
    } cases[] = {{ks::HARD, false, -1, Vector(5, 10.5f)}, {ks::SOFT, true, 0, Vector(6, 11.5f)}};
    for (const auto& c : cases) {
        Object* p_o = new Object;
        p_o->setPosition(Vector(5, 10.5f));
        p_o->setSolidness(c.solidness);
        p_o->setAvoidCollisions(c.avoid);
        p_o->setVelocity(Vector(1, 1));
        Object* p_floor = new Object;
        p_floor->setPosition(Vector(10, 12));
        p_floor->setBox(FLOOR);

        EXPECT_EQ(world.moveObject(p_o, Vector(6, 11.5f)), c.result);
        EXPECT_EQ(p_o->getPosition(), c.end);
        // Both objects are marked and the world updated before the next round, so that its mover
        // meets only its own floor.
        world.markForDelete(p_o);
        world.markForDelete(p_floor);
        world.update();
    }
}

struct Approach {
    const char* name;
    Vector position;
    Vector velocity;
    Vector normal;
};

class NormalTest : public MovementTest, public ::testing::WithParamInterface<Approach> {};

// The mover starts 1.5 away on one or both axes, so the 0.99 boxes do not overlap yet; one step of
// its velocity brings them together. Y grows downwards, which is why "Above" has the smaller y and
// the normal (0, -1). Diagonal normals are (±1, ±1), not unit length.
TEST_P(NormalTest, TheNormalPointsFromTheObstacleToTheSideTouched) {
    Object* p_mover = new Object;
    p_mover->setPosition(GetParam().position);
    p_mover->setVelocity(GetParam().velocity);
    Object* p_obstacle = new Object;
    p_obstacle->setPosition(Vector(10, 10));

    EXPECT_EQ(ks::getNormal(p_mover, p_obstacle), GetParam().normal);
    EXPECT_EQ(countInLog("getNormal(): collision not detected."), 0);
}

INSTANTIATE_TEST_SUITE_P(EightSides, NormalTest,
                         ::testing::Values(Approach{"Above", Vector(10, 8.5f), Vector(0, 1), Vector(0, -1)},
                                           Approach{"Below", Vector(10, 11.5f), Vector(0, -1), Vector(0, 1)},
                                           Approach{"Left", Vector(8.5f, 10), Vector(1, 0), Vector(-1, 0)},
                                           Approach{"Right", Vector(11.5f, 10), Vector(-1, 0), Vector(1, 0)},
                                           Approach{"AboveLeft", Vector(8.5f, 8.5f), Vector(1, 1), Vector(-1, -1)},
                                           Approach{"AboveRight", Vector(11.5f, 8.5f), Vector(-1, 1), Vector(1, -1)},
                                           Approach{"BelowLeft", Vector(8.5f, 11.5f), Vector(1, -1), Vector(-1, 1)},
                                           Approach{"BelowRight", Vector(11.5f, 11.5f), Vector(-1, -1), Vector(1, 1)}),
                         [](const ::testing::TestParamInfo<Approach>& info) { return info.param.name; });

// The mover stands at the default (1, 1) without velocity, far from the obstacle. The zero vector
// is the answer for no contact, and a log line goes with it.
TEST_F(MovementTest, NoTouchingSideGivesAZeroNormal) {
    Object* p_mover = new Object;
    Object* p_obstacle = new Object;
    p_obstacle->setPosition(Vector(10, 10));
    EXPECT_EQ(ks::getNormal(p_mover, p_obstacle), Vector());
    EXPECT_EQ(countInLog("getNormal(): collision not detected. Returning (0,0)."), 1);
}

} // namespace
