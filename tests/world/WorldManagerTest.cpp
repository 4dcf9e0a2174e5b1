/*
 * Tests which events the world manager accepts, its start and stop, deferred deletion, the update
 * and draw passes, and the view. Probe objects write their drawing and deletion into a journal, so
 * a test can compare what happened, and in which order, with one expected list. Hooks on the
 * probes let a test mark, deactivate or inspect objects from inside a destructor or event handler.
 * A marked object lives on until the next update, so tests mark first and look after update has
 * run.
 */
#include "engine/app/GameManager.h"
#include "engine/core/EventStep.h"
#include "tests/world/WorldTest.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using ks::Box;
using ks::Object;
using ks::Vector;
using kstest::contents;

class WorldManagerTest : public kstest::WorldTest {
protected:
    // The objects' destructors write into the journal: they run while the
    // world is stopped, so it stops before the journal goes.
    ~WorldManagerTest() override { world.shutDown(); }

    std::vector<std::string> journal;
};

// An object that notes its drawing and its deletion, and runs a test's
// action when it is deleted or receives an event.
class Probe : public Object {
public:
    Probe(std::vector<std::string>& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
    ~Probe() override {
        // The entry is written before the hook runs, so deletions that the hook leads to appear
        // after this one.
        m_journal.push_back("deleted " + m_name);
        if (on_delete)
            on_delete();
    }
    int draw() override {
        m_journal.push_back("drawn " + m_name);
        return 0;
    }
    int eventHandler(const ks::Event* p_event) override {
        if (on_event)
            on_event(p_event);
        return 0;
    }

    std::function<void()> on_delete;
    std::function<void(const ks::Event*)> on_event;

private:
    // Held by reference, so the vector must outlive the probe, whose destructor still writes to
    // it.
    std::vector<std::string>& m_journal;
    std::string m_name;
};

struct Acceptance {
    const char* event_type;
    bool accepted;
    const char* message;
};

// A refusal is -1 plus one message. Collision and out events are refused because, as the message
// says, they are handled automatically. A type of the game's own, such as points_add, is accepted
// without a word in the log.
TEST_F(WorldManagerTest, TheWorldTakesInterestInEveryTypeButInputStepsAndItsOwnEvents) {
    const Acceptance cases[] = {
        {"ks-keyboard", false, "WorldManager::isValid(): WorldManager does not handle ks-keyboard"},
        {"ks-mouse", false, "WorldManager::isValid(): WorldManager does not handle ks-mouse"},
        {"ks-step", false, "WorldManager::isValid(): WorldManager does not handle ks-step"},
        {"ks-collision", false, "WorldManager::isValid(): Event ks-collision handled automatically."},
        {"ks-out", false, "WorldManager::isValid(): Event ks-out handled automatically."},
        {"ks-view", true, nullptr},
        {"points_add", true, nullptr},
    };
    Object* p_o = new Object;
    for (const Acceptance& c : cases) {
        SCOPED_TRACE(c.event_type);
        const std::string before = env.readLog();
        EXPECT_EQ(world.registerInterest(p_o, c.event_type), c.accepted ? 0 : -1);
        if (c.message)
            EXPECT_EQ(countInLog(c.message), 1);
        else
            EXPECT_EQ(env.readLog(), before);
    }
}

// Both probes register, but b is deactivated afterwards. onEvent returns the number of objects
// told, here 1, since b's interest does not count while it is inactive.
TEST_F(WorldManagerTest, BroadcastEventsReachTheInterestedActiveObjects) {
    int told = 0;
    Probe* p_a = new Probe(journal, "a");
    Probe* p_b = new Probe(journal, "b");
    new Probe(journal, "uninterested");
    for (Probe* p : {p_a, p_b}) {
        p->registerInterest("points_add");
        p->on_event = [&told](const ks::Event*) { ++told; };
    }
    p_b->setActive(false);
    ks::Event points;
    points.setType("points_add");
    EXPECT_EQ(world.onEvent(&points), 1);
    EXPECT_EQ(told, 1);
}

TEST_F(WorldManagerTest, StartingTwiceOnlyWarnsAndStartingResetsTheView) {
    world.setViewSlack(Vector(0.5f, 0.5f));
    // The second start returns 0 but sets nothing up again, so the configuration line is logged
    // once.
    EXPECT_EQ(world.startUp(), 0);
    EXPECT_EQ(countInLog("WorldManager::startup(): already started."), 1);
    EXPECT_EQ(countInLog("Scenegraph configuration: SIMPLE"), 1);

    world.shutDown();
    EXPECT_EQ(world.startUp(), 0);
    EXPECT_EQ(world.getBoundary(), Box());
    EXPECT_EQ(world.getView(), Box());
    EXPECT_EQ(world.getViewSlack(), Vector());
    EXPECT_EQ(countInLog("WorldManager::startUp(): successfully started."), 2);
    EXPECT_EQ(countInLog("WorldManager::shutDown(): Successfully stopped."), 1);
}

TEST_F(WorldManagerTest, AnObjectMadeWhileTheWorldIsStoppedStaysOutsideIt) {
    world.shutDown();
    Object* p_outsider = new Object;
    world.startUp();
    EXPECT_EQ(countInLog("WorldManager::insertObject(): Warning! Not adding Object 1"), 1);
    const std::string continued_line(30, ' ');
    EXPECT_EQ(countInLog(continued_line + "because WorldManager not started."), 1);
    EXPECT_TRUE(world.getAllObjects(true).isEmpty());
    // The world did not take the object in, so the test must delete it itself.
    delete p_outsider;
}

// Marking again returns 0 without leading to a second deletion, which would free the object twice.
// The second update shows that no mark is left over.
TEST_F(WorldManagerTest, AnObjectMarkedTwiceIsDeletedOnce) {
    Probe* p_o = new Probe(journal, "o");
    EXPECT_EQ(world.markForDelete(p_o), 0);
    EXPECT_EQ(world.markForDelete(p_o), 0);
    world.update();
    EXPECT_EQ(journal, std::vector<std::string>{"deleted o"});
    EXPECT_TRUE(world.getAllObjects(true).isEmpty());
    world.update();
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(WorldManagerTest, MarkingANullObjectFails) {
    EXPECT_EQ(world.markForDelete(nullptr), -1);
    EXPECT_EQ(countInLog("WorldManager::markForDelete(): Error! unable to add Object"), 1);
}

// p_second is marked while the update is already deleting p_first, and must go in the same pass.
// p_first is marked again from its own destructor; accepting that would delete it twice.
TEST_F(WorldManagerTest, ObjectsMarkedByDestructorsGoInTheSameUpdateAndNoneTwice) {
    Probe* p_first = new Probe(journal, "first");
    Probe* p_second = new Probe(journal, "second");
    p_first->on_delete = [&] {
        world.markForDelete(p_second);
        world.markForDelete(p_first); // already being deleted: refused as a duplicate
    };
    world.markForDelete(p_first);
    world.update();
    EXPECT_EQ(journal, (std::vector<std::string>{"deleted first", "deleted second"}));
    EXPECT_TRUE(world.getAllObjects(true).isEmpty());
}

// The mark takes effect late in the update, so the object still moves by its velocity from (1, 1)
// to (2, 1) before its destructor records the position. The draw afterwards adds nothing to the
// journal.
TEST_F(WorldManagerTest, AnObjectMarkedByItsStepHandlerMovesThatStepAndIsGoneBeforeTheDraw) {
    Probe* p_o = new Probe(journal, "o");
    p_o->setVelocity(Vector(1, 0));
    p_o->registerInterest("ks-step");
    Vector last_position;
    p_o->on_event = [&](const ks::Event*) { world.markForDelete(p_o); };
    p_o->on_delete = [&] { last_position = p_o->getPosition(); };

    const ks::EventStep step(0);
    ks::GameManager::getInstance().onEvent(&step);
    world.update();
    world.draw();
    EXPECT_EQ(journal, std::vector<std::string>{"deleted o"});
    EXPECT_EQ(last_position, Vector(2, 1));
    EXPECT_TRUE(ks::GameManager::getInstance().getInterested("ks-step").isEmpty());
}

// Makes a moving child the first time it is placed.
class Spawner : public Object {
public:
    // The update moves an object through this virtual call, so the child appears in the middle of
    // the pass. A call from Object's constructor would not reach the override, so making the
    // spawner makes no child yet.
    int setPosition(Vector position) override {
        if (!p_child) {
            p_child = new Object;
            p_child->setSolidness(ks::SPECTRAL);
            p_child->setVelocity(Vector(0, 1));
        }
        return Object::setPosition(position);
    }
    Object* p_child = nullptr;
};

TEST_F(WorldManagerTest, AnObjectCreatedDuringTheUpdateFirstMovesOnTheNextOne) {
    Spawner* p_spawner = new Spawner;
    p_spawner->setSolidness(ks::SPECTRAL);
    p_spawner->setVelocity(Vector(1, 0));

    world.update();
    ASSERT_NE(p_spawner->p_child, nullptr);
    EXPECT_EQ(p_spawner->p_child->getPosition(), Vector(1, 1));
    world.update();
    EXPECT_EQ(p_spawner->p_child->getPosition(), Vector(1, 2));
}

// The mover steps from (1, 1) into the wall at (2, 1), and the resulting event switches off
// p_later, whose turn comes afterwards. The update must therefore check activity at each object's
// turn, not only when the pass begins.
TEST_F(WorldManagerTest, AnObjectDeactivatedEarlierInTheUpdateIsNotMoved) {
    Probe* p_mover = new Probe(journal, "mover");
    Probe* p_wall = new Probe(journal, "wall");
    Probe* p_later = new Probe(journal, "later");
    p_mover->setVelocity(Vector(1, 0));
    p_wall->setPosition(Vector(2, 1));
    p_later->setPosition(Vector(10, 10));
    p_later->setVelocity(Vector(1, 0));
    p_mover->on_event = [&](const ks::Event*) { p_later->setActive(false); };

    world.update();
    EXPECT_EQ(p_later->getPosition(), Vector(10, 10));
}

// Among equal altitudes creation order decides, so middle comes before also-middle, and straddling
// after both.
TEST_F(WorldManagerTest, VisibleObjectsInTheViewAreDrawnLowestAltitudeFirst) {
    Probe* p_top = new Probe(journal, "top");
    Probe* p_bottom = new Probe(journal, "bottom");
    Probe* p_middle = new Probe(journal, "middle");
    Probe* p_also_middle = new Probe(journal, "also-middle");
    Probe* p_hidden = new Probe(journal, "hidden");
    Probe* p_outside = new Probe(journal, "outside");
    Probe* p_straddling = new Probe(journal, "straddling");
    p_top->setAltitude(4);
    p_bottom->setAltitude(0);
    p_hidden->setVisible(false);
    p_outside->setPosition(Vector(81, 10));
    // A one-cell box centred at 80.4 runs from 79.9 to 80.9 and still overlaps the view's edge at
    // 80; centred at 81 it starts at 80.5 and is outside.
    p_straddling->setPosition(Vector(80.4f, 10));
    (void)p_middle;
    (void)p_also_middle;

    world.draw();
    EXPECT_EQ(journal, (std::vector<std::string>{"drawn bottom", "drawn middle", "drawn also-middle",
                                                 "drawn straddling", "drawn top"}));
}

struct ViewCase {
    float boundary_width;
    Vector centre;
    Vector corner;
};

TEST_F(WorldManagerTest, TheViewIsCentredWithinTheBoundary) {
    // The corner is the centre minus half the view, (40, 12), held within the boundary. For width
    // 200, centre 190 gives 150, cut to 200 - 80 = 120, and centre 10 gives -30, raised to 0. A
    // boundary of 60, narrower than the view, leaves the corner at 0.
    const ViewCase cases[] = {
        {80, Vector(0, 0), Vector(0, 0)},       {80, Vector(40, 12), Vector(0, 0)},
        {80, Vector(79, 23), Vector(0, 0)},     {80, Vector(200, -50), Vector(0, 0)},
        {200, Vector(190, 12), Vector(120, 0)}, {200, Vector(100, 12), Vector(60, 0)},
        {200, Vector(10, 12), Vector(0, 0)},    {60, Vector(30, 12), Vector(0, 0)},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.boundary_width);
        world.setBoundary(Box(Vector(), c.boundary_width, 24));
        world.setView(Box(Vector(), 80, 24));
        world.setViewPosition(c.centre);
        EXPECT_EQ(world.getView(), Box(c.corner, 80, 24));
    }
}

TEST_F(WorldManagerTest, ASlackOutsideZeroToOneIsWarnedOfButKept) {
    const struct {
        Vector slack;
        int warnings;
    } cases[] = {{Vector(1.5f, 0.5f), 1}, {Vector(0.5f, -0.1f), 2}, {Vector(0, 1), 2}, {Vector(1, 0), 2}};
    // The expected counts are running totals over one log: the first two slacks add one warning
    // each, and the bounds 0 and 1 themselves add none.
    for (const auto& c : cases) {
        world.setViewSlack(c.slack);
        EXPECT_EQ(world.getViewSlack(), c.slack);
        EXPECT_EQ(countInLog("WorldManager::setViewSlack(): Warning! view slack units out of range [0-1]"), c.warnings);
    }
}

class ViewFollowingTest : public WorldManagerTest {
protected:
    // p_o is built by its member initialiser, after the base class has started the world and
    // before this body runs, so it is already filed when it is placed here.
    ViewFollowingTest() {
        world.setBoundary(Box(Vector(), 200, 24));
        p_o->setSolidness(ks::SPECTRAL);
        p_o->setPosition(Vector(40, 12));
    }
    Object* p_o = new Object;
};

TEST_F(ViewFollowingTest, TheViewMovesOnlyWhenTheObjectLeavesTheSlackWindow) {
    world.setViewSlack(Vector(0.5f, 0.5f)); // the middle 40 columns: 20 to 60
    world.setViewFollowing(p_o);
    EXPECT_EQ(world.getView().getCorner(), Vector(0, 0));

    // 55 is inside 20 to 60, so nothing moves. 70 is 10 past the right edge, so the view shifts by
    // 10. 250 would ask for a corner of 190, but the boundary stops it at 200 - 80 = 120.
    world.moveObject(p_o, Vector(55, 12));
    EXPECT_EQ(world.getView().getCorner(), Vector(0, 0));
    world.moveObject(p_o, Vector(70, 12));
    EXPECT_EQ(world.getView().getCorner(), Vector(10, 0));
    world.moveObject(p_o, Vector(250, 12));
    EXPECT_EQ(world.getView().getCorner(), Vector(120, 0));
}

// With no slack the corner is the object's x less 40: 100 gives 60, and the step of -3 in the
// update gives 97 and so 57.
TEST_F(ViewFollowingTest, WithoutSlackTheViewStaysCentredOnTheObject) {
    world.setViewFollowing(p_o);
    world.moveObject(p_o, Vector(100, 12));
    EXPECT_EQ(world.getView().getCorner(), Vector(60, 0));
    p_o->setVelocity(Vector(-3, 0));
    world.update();
    EXPECT_EQ(world.getView().getCorner(), Vector(57, 0));
}

TEST_F(ViewFollowingTest, TheFollowedObjectIsForgottenWhenItLeavesTheWorld) {
    world.setViewFollowing(p_o);
    EXPECT_EQ(world.getViewFollowing(), p_o);
    world.markForDelete(p_o);
    world.update();
    EXPECT_EQ(world.getViewFollowing(), nullptr);

    // Moving another object far off shows that the view no longer follows anything.
    Object* p_next = new Object;
    world.moveObject(p_next, Vector(150, 12));
    EXPECT_EQ(world.getView().getCorner(), Vector(0, 0));
}

// p_active's destructor marks p_inactive while the shutdown is deleting everything. The shutdown
// deletes p_inactive anyway, so the mark has to be dropped, or a later update would act on a
// dangling pointer.
TEST_F(WorldManagerTest, ShutDownDeletesEveryObjectAndForgetsWhatDestructorsMarked) {
    Probe* p_active = new Probe(journal, "active");
    Probe* p_inactive = new Probe(journal, "inactive");
    p_inactive->setActive(false);
    p_active->on_delete = [&] { world.markForDelete(p_inactive); };

    world.shutDown();
    EXPECT_EQ(journal, (std::vector<std::string>{"deleted active", "deleted inactive"}));
    world.update(); // with the marks kept, the inactive object would be deleted again
    EXPECT_EQ(journal.size(), 2u);
}

} // namespace
