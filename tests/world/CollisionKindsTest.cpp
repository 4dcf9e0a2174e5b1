// Collision kinds decide which pairs of objects are tested at all: a pair
// that does not meet gets no event, does not block, is not slid along and is
// not in a collision query's answer, with the grid and with the exhaustive
// search alike.
#include "engine/world/CollisionFilter.h"
#include "tests/world/WorldTest.h"

#include <string>
#include <vector>

namespace {

using ks::Box;
using ks::CollisionMask;
using ks::kindMask;
using ks::Object;
using ks::Vector;
using kstest::contents;
using kstest::BOTH_TOLD;
using kstest::Recorder;
using Journal = std::vector<std::string>;

const CollisionMask ALL = ks::MEETS_EVERY_KIND;

// Each test runs with the grid and with the exhaustive search.
class CollisionKindsTest : public kstest::WorldTest, public ::testing::WithParamInterface<bool> {
protected:
    CollisionKindsTest() { world.setBroadPhase(GetParam()); }

    Journal journal;
};

INSTANTIATE_TEST_SUITE_P(BothSearches, CollisionKindsTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Grid" : "ExhaustiveSearch";
                         });

struct Kinds {
    const char* name;
    int mover_kind;
    CollisionMask mover_mask;
    int other_kind;
    CollisionMask other_mask;
    bool meet;
};

// A HARD object moving onto a HARD one: met, both are told and the move is
// blocked; not met, nobody is told and the mover passes.
TEST_P(CollisionKindsTest, OnlyPairsWhoseMasksHoldEachOthersKindCollide) {
    const Kinds cases[] = {
        {"both left as they are", 0, ALL, 0, ALL, true},
        {"kinds that each mask holds", 3, kindMask(7), 7, kindMask(3), true},
        {"the mover's mask lacks the other's kind", 3, ALL & ~kindMask(7), 7, ALL, false},
        {"the other's mask lacks the mover's kind", 3, ALL, 7, ALL & ~kindMask(3), false},
        {"the same kind, left out of both masks", 5, ALL & ~kindMask(5), 5, ALL & ~kindMask(5), false},
        {"the highest kind", 31, kindMask(31), 31, kindMask(31), true},
        {"a mask that meets nothing", 0, 0, 0, ALL, false},
    };
    for (const Kinds& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        Recorder* p_mover = new Recorder(journal, "mover", Vector(1, 1));
        Recorder* p_other = new Recorder(journal, "other", Vector(2, 1));
        EXPECT_EQ(p_mover->setCollisionKind(c.mover_kind), 0);
        p_mover->setCollisionMask(c.mover_mask);
        EXPECT_EQ(p_other->setCollisionKind(c.other_kind), 0);
        p_other->setCollisionMask(c.other_mask);

        EXPECT_EQ(p_mover->meets(*p_other), c.meet);
        EXPECT_EQ(p_other->meets(*p_mover), c.meet);
        EXPECT_EQ(contents(world.getCollisions(p_mover, Vector(2, 1))),
                  c.meet ? std::vector<Object*>{p_other} : std::vector<Object*>{});
        EXPECT_EQ(world.moveObject(p_mover, Vector(2, 1)), c.meet ? -1 : 0);
        EXPECT_EQ(journal, c.meet ? BOTH_TOLD : Journal{});
        delete p_mover;
        delete p_other;
    }
}

// An avoiding HARD object neither slides along a floor it does not meet nor
// counts an unmet block at the slide's end as a double collision.
TEST_P(CollisionKindsTest, ObjectsNotMetNeitherStartNorStopASlide) {
    Recorder* p_slider = new Recorder(journal, "slider", Vector(5, 10.5f));
    p_slider->setAvoidCollisions(true);
    p_slider->setDirection(Vector(1, 1));
    p_slider->setSpeed(1);
    p_slider->setCollisionKind(1);
    Recorder* p_floor = new Recorder(journal, "floor", Vector(10, 12));
    p_floor->setBox(Box(Vector(-10, -0.5f), 20, 1));
    Recorder* p_block = new Recorder(journal, "block", Vector(6.5f, 10.5f));

    p_floor->setCollisionMask(ALL & ~kindMask(1));
    EXPECT_EQ(world.moveObject(p_slider, Vector(6, 11.5f)), 0);
    EXPECT_EQ(p_slider->getPosition(), Vector(6, 11.5f)) << "straight through the floor";
    EXPECT_TRUE(journal.empty());

    p_slider->setPosition(Vector(5, 10.5f));
    p_floor->setCollisionMask(ALL);
    p_block->setCollisionMask(ALL & ~kindMask(1));
    EXPECT_EQ(world.moveObject(p_slider, Vector(6, 11.5f)), 0);
    EXPECT_EQ(p_slider->getPosition(), Vector(6, 10.5f)) << "along the floor, through the block";
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(countInLog("Double collision"), 0);
}

// The grid files objects by kind: a new kind moves an object out of every
// cell it is filed in, or out of the list of very wide objects, and a new
// kind or mask counts from the next query on.
TEST_P(CollisionKindsTest, AChangedKindOrMaskCountsFromTheNextQuery) {
    Object* p_probe = new Object;
    p_probe->setPosition(Vector(20, 10));
    Object* p_small = new Object;
    p_small->setPosition(Vector(20, 10));
    Object* p_large = new Object;
    p_large->setPosition(Vector(20, 10));
    p_large->setBox(Box(Vector(-5, -5), 10, 10));
    Object* p_wide = new Object;
    p_wide->setPosition(Vector(20, 10));
    p_wide->setBox(Box(Vector(-40, -6), 80, 12));
    const std::vector<Object*> everything{p_small, p_large, p_wide};
    ASSERT_EQ(contents(world.getCollisions(p_probe, Vector(20, 10))), everything);

    for (Object* p_o : everything)
        p_o->setCollisionKind(4);
    p_probe->setCollisionMask(ALL & ~kindMask(4));
    EXPECT_TRUE(world.getCollisions(p_probe, Vector(20, 10)).isEmpty());
    // Anywhere in the large and wide boxes, not only where they were filed first.
    EXPECT_TRUE(world.getCollisions(p_probe, Vector(24, 14)).isEmpty());
    EXPECT_TRUE(world.getCollisions(p_probe, Vector(55, 10)).isEmpty());

    p_large->setCollisionKind(0);
    p_wide->setCollisionMask(ALL & ~kindMask(0));
    EXPECT_EQ(contents(world.getCollisions(p_probe, Vector(24, 14))), std::vector<Object*>{p_large});
    EXPECT_TRUE(world.getCollisions(p_probe, Vector(55, 10)).isEmpty());
}

TEST_P(CollisionKindsTest, AKindOutsideTheRangeIsRefusedAndTheKindStays) {
    Object* p_o = new Object;
    ASSERT_EQ(p_o->setCollisionKind(6), 0);
    for (const int kind : {-1, 32, 1000}) {
        EXPECT_EQ(p_o->setCollisionKind(kind), -1);
        EXPECT_EQ(
            countInLog("Object::setCollisionKind(): Kind " + std::to_string(kind) + " not in range [0,31].  Ignored."),
            1);
    }
    EXPECT_EQ(p_o->getCollisionKind(), 6);
}

} // namespace
