/*
 * Checks how a manager registers interest in event types and delivers events: who is reached, in
 * what order, what is refused and what the log then says. Recording objects register under a type
 * name, an event goes to onEvent(), and its return value, the number of deliveries, is compared
 * with the names the objects noted. Delivery is tried on the shared GameManager, which turns down
 * types that are not its own, and on a local manager that takes any name. Because the GameManager
 * outlives a test, its expected type counts hold only if objects take their registrations with
 * them when they go.
 */
#include "engine/app/GameManager.h"
#include "engine/core/EventStep.h"
#include "engine/core/LogManager.h"
#include "engine/core/Manager.h"
#include "engine/io/EventKeyboard.h"
#include "engine/world/WorldManager.h"
#include "tests/support/RecordingObject.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TextAssertions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kstest::contains;
using kstest::RecordingObject;

// A manager that produces every event type, to exercise the table itself.
class AnyEventManager : public ks::EventManager {
public:
    // Accepting any name lets tests fill the table with made-up types such as "type-500", which
    // the GameManager would refuse.
    bool isValid(const std::string&) const override { return true; }
};

// Reads the table by index from 0 up, so comparing the result checks the order of the types as
// well as which are left.
std::vector<std::string> eventNames(const ks::EventManager& manager) {
    std::vector<std::string> names;
    for (int i = 0; i < manager.getEventCount(); ++i)
        names.push_back(manager.getEventName(i));
    return names;
}

// Objects in a test body are destroyed before this fixture's destructor runs, so the world is
// still up while they go.
class ManagerTest : public ::testing::Test {
protected:
    // Objects live in the world, which must be running to change their activity.
    ManagerTest() {
        m_log.startUp();
        m_log.setLogLevel(1);
        m_log.setFlush(true);
        ks::WorldManager::getInstance().startUp();
    }
    ~ManagerTest() override { ks::WorldManager::getInstance().shutDown(); }
    // Stops the log before reading it, so call this after the last action whose message is to be
    // checked.
    std::string stopAndReadLog() {
        m_log.shutDown();
        return m_env.readLog();
    }

    // Declared first, so it exists before the constructor body starts the log and is destroyed
    // after the world has been shut down.
    kstest::TestEnvironment m_env;
    ks::LogManager& m_log = ks::LogManager::getInstance();
    ks::GameManager& m_game = ks::GameManager::getInstance();
};

TEST_F(ManagerTest, StartAndStopTwiceOnlyWarn) {
    ks::Manager manager;
    EXPECT_EQ(manager.getType(), "Manager");
    EXPECT_EQ(manager.startUp(), 0);
    // A repeated start still returns 0; the warning in the log is the only sign of it.
    EXPECT_EQ(manager.startUp(), 0);
    EXPECT_TRUE(manager.isStarted());
    manager.shutDown();
    manager.shutDown();
    EXPECT_FALSE(manager.isStarted());
    const std::string log = stopAndReadLog();
    EXPECT_TRUE(contains(log, "Manager::startUp(): Warning! Manager already started.\n"));
    EXPECT_TRUE(contains(log, "Manager::shutDown(): Warning! Manager not started.\n"));
}

TEST_F(ManagerTest, StepGoesOnlyToActiveObjects) {
    RecordingObject first, inactive, last;
    for (RecordingObject* p_o : {&first, &inactive, &last})
        ASSERT_EQ(p_o->registerInterest(ks::STEP_EVENT), 0);
    // The object stays registered but is passed over, so three registrations give a delivery count
    // of 2.
    inactive.setActive(false);

    const ks::EventStep step(0);
    EXPECT_EQ(m_game.onEvent(&step), 2);
    EXPECT_EQ(first.received, std::vector<std::string>{"ks-step"});
    EXPECT_TRUE(inactive.received.empty());
    EXPECT_EQ(last.received, std::vector<std::string>{"ks-step"});
}

TEST_F(ManagerTest, RegisteringTwiceDeliversTwice) {
    RecordingObject object;
    ASSERT_EQ(object.registerInterest(ks::STEP_EVENT), 0);
    ASSERT_EQ(object.registerInterest(ks::STEP_EVENT), 0);
    const ks::EventStep step(0);
    EXPECT_EQ(m_game.onEvent(&step), 2);
    // Counts types, not registrations: one type holds the same object twice.
    EXPECT_EQ(m_game.getEventCount(), 1);
}

TEST_F(ManagerTest, RefusedEventsAreNotDelivered) {
    RecordingObject object;
    ASSERT_EQ(object.registerInterest(ks::STEP_EVENT), 0);
    AnyEventManager any;
    // With an object registered under this very name, the 0 from any.onEvent() below shows a
    // refusal and not merely an empty list.
    ASSERT_EQ(any.registerInterest(&object, "ks-undefined"), 0);

    const ks::Event undefined;
    const ks::EventKeyboard keyboard;
    EXPECT_EQ(m_game.onEvent(&undefined), 0);
    EXPECT_EQ(any.onEvent(&undefined), 0);
    // Refused for another reason than the undefined event: the type has a name but is not valid
    // for this manager, which is logged as an error instead of a warning.
    EXPECT_EQ(m_game.onEvent(&keyboard), 0);
    EXPECT_TRUE(object.received.empty());

    const std::string log = stopAndReadLog();
    EXPECT_TRUE(contains(log, "Manager(GameManager)::onEvent(): Warning! Event type ks-undefined is undefined.\n"));
    EXPECT_TRUE(contains(log, "Manager(Manager)::onEvent(): Warning! Event type ks-undefined is undefined.\n"));
    EXPECT_TRUE(contains(log, "Manager(GameManager)::onEvent(): Error! Event type ks-keyboard not valid.\n"));
}

TEST_F(ManagerTest, RegistrationWithTheWrongManagerIsRefused) {
    RecordingObject object;
    m_log.setLogLevel(0); // the refusal is written whatever the level
    EXPECT_EQ(m_game.registerInterest(&object, ks::KEYBOARD_EVENT), -1);
    // The type is valid here, so it is the null object that is refused.
    EXPECT_EQ(m_game.registerInterest(nullptr, ks::STEP_EVENT), -1);
    // Neither refused call may leave a type behind in the table.
    EXPECT_EQ(m_game.getEventCount(), 0);
    EXPECT_EQ(m_game.unregisterInterest(&object, ks::STEP_EVENT), -1);
    EXPECT_TRUE(contains(stopAndReadLog(),
                         "Manager(GameManager)::registerInterest(): Event 'ks-keyboard' not valid for this Manager\n"));
}

// The table once stopped at 100 types; now it takes as many as are
// registered, keeps them in order and delivers to each by its id.
TEST_F(ManagerTest, TableTakesAnyNumberOfTypes) {
    AnyEventManager manager;
    RecordingObject object;
    const int types = 1000;
    for (int i = 0; i < types; ++i)
        ASSERT_EQ(manager.registerInterest(&object, "type-" + std::to_string(i)), 0);
    EXPECT_EQ(manager.getEventCount(), types);
    EXPECT_EQ(manager.getEventName(0), "type-0");
    EXPECT_EQ(manager.getEventName(types - 1), "type-999");
    // A second object on the last type alone makes the two deliveries below differ: 2 for
    // "type-999", 1 for "type-500".
    RecordingObject other;
    EXPECT_EQ(manager.registerInterest(&other, "type-999"), 0);

    ks::Event last;
    last.setType("type-999");
    ks::Event middle;
    middle.setType("type-500");
    EXPECT_EQ(manager.onEvent(&last), 2);
    EXPECT_EQ(manager.onEvent(&middle), 1);
    // The order is that in which the events were sent, not that in which the types were
    // registered.
    EXPECT_EQ(object.received, (std::vector<std::string>{"type-999", "type-500"}));
    EXPECT_EQ(other.received, std::vector<std::string>{"type-999"});
}

// The reference way of matching, by names, delivers and refuses exactly as
// the ids do.
TEST_F(ManagerTest, MatchingByNameDeliversAsMatchingByIds) {
    RecordingObject first, second;
    first.registerInterest(ks::STEP_EVENT);
    second.registerInterest(ks::STEP_EVENT);
    const ks::EventStep step(0);
    const ks::EventKeyboard keyboard;
    const ks::Event undefined;
    // Both ways run on the same registrations, so each object ends with two steps and each refusal
    // is logged twice.
    for (bool by_name : {false, true}) {
        m_game.setMatchingByName(by_name);
        EXPECT_EQ(m_game.onEvent(&step), 2) << by_name;
        EXPECT_EQ(m_game.onEvent(&keyboard), 0) << by_name;
        EXPECT_EQ(m_game.onEvent(&undefined), 0) << by_name;
    }
    // The manager is shared, so the setting is put back for the tests that follow.
    m_game.setMatchingByName(false);
    EXPECT_EQ(first.received, (std::vector<std::string>{"ks-step", "ks-step"}));
    EXPECT_EQ(second.received, first.received);
    const std::string log = stopAndReadLog();
    EXPECT_EQ(kstest::occurrences(log, "Manager(GameManager)::onEvent(): Error! Event type ks-keyboard not valid.\n"),
              2);
    EXPECT_EQ(
        kstest::occurrences(log, "Manager(GameManager)::onEvent(): Warning! Event type ks-undefined is undefined.\n"),
        2);
}

TEST_F(ManagerTest, EmptiedTypeLeavesTheOthersInOrder) {
    AnyEventManager manager;
    RecordingObject a, b;
    manager.registerInterest(&a, "first");
    manager.registerInterest(&b, "second");
    manager.registerInterest(&b, "third");
    // The object is registered for the other two types but not for this one, so nothing is
    // removed.
    EXPECT_EQ(manager.unregisterInterest(&b, "first"), -1);
    // This was the type's one registration, so the type itself goes and the later ones move up.
    EXPECT_EQ(manager.unregisterInterest(&a, "first"), 0);
    EXPECT_EQ(eventNames(manager), (std::vector<std::string>{"second", "third"}));

    // The freed slot starts empty when a new type reuses it.
    manager.registerInterest(&a, "fourth");
    EXPECT_EQ(eventNames(manager), (std::vector<std::string>{"second", "third", "fourth"}));
    // A count of 2 would mean the registration removed from "first" had survived in the reused
    // slot.
    EXPECT_EQ(manager.getInterested("fourth").getCount(), 1);
    EXPECT_EQ(manager.getInterested("third").getCount(), 1);
}

TEST_F(ManagerTest, DeliveryWalksACopyOfTheList) {
    RecordingObject leaving, deactivated, late;
    // Declared last and so destroyed first, before the objects its handler refers to.
    RecordingObject first;
    // The first handler unregisters the next object, deactivates another and
    // registers a new one; the copied list still reaches the one that left,
    // skips the deactivated one and does not yet reach the newcomer.
    first.on_event = [&](const ks::Event*) {
        leaving.unregisterInterest(ks::STEP_EVENT);
        deactivated.setActive(false);
        late.registerInterest(ks::STEP_EVENT);
    };
    // Must register before the others: its handler has to run while they are still waiting for
    // their turn.
    first.registerInterest(ks::STEP_EVENT);
    leaving.registerInterest(ks::STEP_EVENT);
    deactivated.registerInterest(ks::STEP_EVENT);

    const ks::EventStep step(0);
    // The two are first and leaving.
    EXPECT_EQ(m_game.onEvent(&step), 2);
    EXPECT_EQ(leaving.received.size(), 1u);
    EXPECT_TRUE(deactivated.received.empty());
    EXPECT_TRUE(late.received.empty());

    // Otherwise the second event would run the handler again and register late once more.
    first.on_event = nullptr;
    EXPECT_EQ(m_game.onEvent(&step), 2); // first and late
    EXPECT_EQ(late.received.size(), 1u);
    EXPECT_EQ(leaving.received.size(), 1u);
}

TEST_F(ManagerTest, HandlerUnregisteringItselfDoesNotStopDelivery) {
    RecordingObject objects[3];
    for (RecordingObject& object : objects) {
        object.registerInterest(ks::STEP_EVENT);
        // The captured reference names the array element, not the loop variable, so it stays good
        // after the loop.
        object.on_event = [&object](const ks::Event*) { object.unregisterInterest(ks::STEP_EVENT); };
    }
    const ks::EventStep step(0);
    // The list shrinks by one at each delivery, yet all three are reached.
    EXPECT_EQ(m_game.onEvent(&step), 3);
    for (const RecordingObject& object : objects)
        EXPECT_EQ(object.received.size(), 1u);
    EXPECT_EQ(m_game.getEventCount(), 0);
}

// The inner block ends the object's life while it is registered twice; both entries must go, or
// the type would still be counted and the event sent afterwards would be delivered to a dead
// object.
TEST_F(ManagerTest, DestroyedObjectLeavesTheTable) {
    {
        RecordingObject object;
        object.registerInterest(ks::STEP_EVENT);
        object.registerInterest(ks::STEP_EVENT);
        EXPECT_EQ(m_game.getInterested(ks::STEP_EVENT).getCount(), 2);
    }
    EXPECT_EQ(m_game.getEventCount(), 0);
    const ks::EventStep step(0);
    EXPECT_EQ(m_game.onEvent(&step), 0);
}

} // namespace
