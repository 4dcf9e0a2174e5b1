/*
 * Checks how the scene graph files objects into its lists: active, by type, solid, visible per
 * altitude, and inactive. The tests make objects in a started world, change them through their own
 * setters or through the graph, and compare the lists that hold them with the expected names.
 * Expected log messages pin down which operations complain and which stay quiet. A parameterised
 * test at the end repeats one failed removal with the game running and with it over.
 */
#include "engine/world/SceneGraph.h"
#include "engine/app/GameManager.h"
#include "tests/world/WorldTest.h"

#include <cstdio>
#include <vector>

namespace {

using ks::Object;
using kstest::contents;

class SceneGraphTest : public kstest::WorldTest {
protected:
    ks::SceneGraph& graph = world.getSceneGraph();

    // The lists that hold the object, by name, so that one comparison shows
    // every list at once.
    std::vector<std::string> listsHolding(const Object* p_o) {
        std::vector<std::string> names;
        // The name goes in once per occurrence, so an object filed twice in one list shows up as a
        // repeated name and fails the comparison.
        const auto note = [&](const char* name, const ks::ObjectList& list) {
            for (Object* p_in : contents(list))
                if (p_in == p_o)
                    names.push_back(name);
        };
        note("objects", graph.activeObjects());
        note("type", graph.objectsOfType(p_o->getType()));
        note("solid", graph.solidObjects());
        // The bound is inclusive: with the range [0,4] this asks five lists, visible0 to visible4.
        for (int altitude = 0; altitude <= ks::MAX_ALTITUDE; ++altitude)
            note(("visible" + std::to_string(altitude)).c_str(), graph.visibleObjects(altitude));
        note("inactive", graph.inactiveObjects());
        return names;
    }
};

using Lists = std::vector<std::string>;

// A new object is solid and visible at altitude 2 unless told otherwise, which is why the bullet
// is in visible2. The ghost keeps only the two entries that depend on activity and type.
TEST_F(SceneGraphTest, AnObjectIsFiledByActivitySolidnessVisibilityAndType) {
    Object* p_bullet = new Object;
    p_bullet->setType("Bullet");
    EXPECT_EQ(listsHolding(p_bullet), (Lists{"objects", "type", "solid", "visible2"}));

    Object* p_ghost = new Object;
    p_ghost->setSolidness(ks::SPECTRAL);
    p_ghost->setVisible(false);
    EXPECT_EQ(listsHolding(p_ghost), (Lists{"objects", "type"}));
}

TEST_F(SceneGraphTest, DeactivationEmptiesEveryActiveListAndReactivationRefilesAtTheEnds) {
    Object* p_bullet = new Object;
    p_bullet->setType("Bullet");
    Object* p_other = new Object;
    p_other->setType("Bullet");

    ASSERT_EQ(p_bullet->setActive(false), 0);
    EXPECT_EQ(listsHolding(p_bullet), (Lists{"inactive"}));
    // getAllObjects(true) takes in inactive objects too and puts them after the active ones, so
    // the bullet follows the object made after it.
    EXPECT_EQ(contents(world.getAllObjects(true)), (std::vector<Object*>{p_other, p_bullet}));

    ASSERT_EQ(p_bullet->setActive(true), 0);
    EXPECT_EQ(listsHolding(p_bullet), (Lists{"objects", "type", "solid", "visible2"}));
    const std::vector<Object*> other_then_bullet{p_other, p_bullet};
    EXPECT_EQ(contents(graph.activeObjects()), other_then_bullet);
    EXPECT_EQ(contents(graph.objectsOfType("Bullet")), other_then_bullet);
    EXPECT_EQ(contents(graph.solidObjects()), other_then_bullet);
    EXPECT_EQ(contents(graph.visibleObjects(2)), other_then_bullet);
}

// Setters on an inactive object return success and only record the new values. Activation then
// files by those values: invisible and spectral leaves just objects and type.
TEST_F(SceneGraphTest, AnInactiveObjectChangesWithoutTouchingTheActiveLists) {
    Object* p_o = new Object;
    p_o->setActive(false);
    EXPECT_EQ(p_o->setVisible(false), 0);
    EXPECT_EQ(p_o->setSolidness(ks::SPECTRAL), 0);
    EXPECT_EQ(p_o->setAltitude(0), 0);
    EXPECT_EQ(listsHolding(p_o), (Lists{"inactive"}));

    p_o->setActive(true);
    EXPECT_EQ(listsHolding(p_o), (Lists{"objects", "type"}));
}

// Changing the type while inactive logs an error, since no type list holds the object, yet the new
// type is kept. Activation files the object under Enemy, with nothing left under the old type.
TEST_F(SceneGraphTest, AnInactiveObjectIsFiledUnderItsNewTypeWhenActivated) {
    Object* p_o = new Object;
    p_o->setActive(false);
    p_o->setType("Enemy");
    EXPECT_EQ(p_o->getType(), "Enemy");
    EXPECT_EQ(countInLog("SceneGraph::updateType(): Error! Unable to remove Object (1) type (Undefined)"), 1);
    EXPECT_TRUE(graph.objectsOfType("Enemy").isEmpty());

    p_o->setActive(true);
    EXPECT_EQ(contents(graph.objectsOfType("Enemy")), std::vector<Object*>{p_o});
    EXPECT_TRUE(graph.objectsOfType("(Undefined)").isEmpty());
}

TEST_F(SceneGraphTest, AskingForAnUnknownTypeGivesNothingAndAddsAnEmptyEntry) {
    new Object;
    // Counting from here keeps the test independent of how many types exist already. The first
    // query raises the count by one; the second finds the entry and adds none.
    const int types = graph.getTypeCount();
    EXPECT_TRUE(world.objectsOfType("Saucer").isEmpty());
    EXPECT_EQ(graph.getTypeCount(), types + 1);
    EXPECT_TRUE(world.objectsOfType("Saucer").isEmpty());
    EXPECT_EQ(graph.getTypeCount(), types + 1);
}

TEST_F(SceneGraphTest, AltitudesOutsideTheRangeAreRefused) {
    Object* p_o = new Object;
    EXPECT_EQ(graph.updateAltitude(p_o, 5), -1);
    EXPECT_EQ(countInLog("SceneGraph::updateAltitude(): New altitude 5 not in [0,4]!  No update."), 1);
    EXPECT_EQ(listsHolding(p_o), (Lists{"objects", "type", "solid", "visible2"}));

    EXPECT_TRUE(graph.visibleObjects(7).isEmpty());
    EXPECT_EQ(countInLog("SceneGraph::visibleObjects(): Warning! altitude 7 not in [0,4]."), 1);
}

TEST_F(SceneGraphTest, AnInvisibleObjectChangesAltitudeQuietly) {
    Object* p_o = new Object;
    p_o->setVisible(false);
    const std::string before = env.readLog();
    EXPECT_EQ(p_o->setAltitude(3), 0);
    EXPECT_EQ(p_o->getAltitude(), 3);
    EXPECT_EQ(env.readLog(), before);
    EXPECT_EQ(listsHolding(p_o), (Lists{"objects", "type", "solid"}));

    p_o->setVisible(true);
    EXPECT_EQ(listsHolding(p_o), (Lists{"objects", "type", "solid", "visible3"}));
}

TEST_F(SceneGraphTest, RemovingAnObjectThatIsInNoListFails) {
    world.shutDown();
    Object outsider; // made while the world is stopped, so never filed
    world.startUp();
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<void*>(&outsider));

    EXPECT_EQ(graph.removeObject(&outsider), -1);
    EXPECT_EQ(countInLog(std::string("SceneGraph::removeObject(): Error removing Object (id 1)! Pointer is ") +
                         address + "."),
              1);
}

// An object that is visible but missing from its visible list, as happens
// while the world is torn down.
struct LostVisibility {
    bool game_over;
    int result;
    int messages;
};

class SceneGraphTeardownTest : public SceneGraphTest, public ::testing::WithParamInterface<LostVisibility> {};

// The object still believes it is visible, so setVisible(false) asks the graph to take it out of a
// list it has already left. While the game runs that gives -1 and one message; once it is over, 0
// and none.
TEST_P(SceneGraphTeardownTest, AMissingVisibleEntryIsAnErrorOnlyWhileTheGameRuns) {
    Object* p_o = new Object;
    ASSERT_EQ(graph.updateVisible(p_o, false), 0); // the list forgets it, the object does not
    ks::GameManager::getInstance().setGameOver(GetParam().game_over);

    EXPECT_EQ(p_o->setVisible(false), GetParam().result);
    EXPECT_EQ(countInLog("SceneGraph::updateVisible(): unable to remove visible object ((Undefined))"),
              GetParam().messages);
    // The flag belongs to the shared game manager, so it is put back for the tests that follow.
    ks::GameManager::getInstance().setGameOver(false);
}

INSTANTIATE_TEST_SUITE_P(GameOverOrNot, SceneGraphTeardownTest,
                         ::testing::Values(LostVisibility{false, -1, 1}, LostVisibility{true, 0, 0}),
                         [](const ::testing::TestParamInfo<LostVisibility>& info) {
                             return info.param.game_over ? "GameOver" : "Running";
                         });

} // namespace
