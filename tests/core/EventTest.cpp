/*
 * Checks the event classes by themselves, without a game loop: the type each kind starts with, how
 * as<T>() gets from a base reference back to the class, the table that turns type names into ids,
 * and the fields events carry. Names and ids are two views of one type: setType() and getType()
 * use the name, getTypeId() the id from a table shared by the whole program. Names stay in that
 * table once added, so the table test counts from the size it finds. Bad network labels show up as
 * log lines on standard error.
 */
#include "engine/core/EventStep.h"
#include "engine/core/LogManager.h"
#include "engine/io/EventKeyboard.h"
#include "engine/io/EventMouse.h"
#include "engine/io/EventNetwork.h"
#include "engine/world/EventCollision.h"
#include "engine/world/EventOut.h"
#include "engine/world/EventPath.h"
#include "engine/world/EventView.h"
#include "tests/support/TextAssertions.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(Event, EachKindCarriesItsType) {
    const std::pair<std::unique_ptr<ks::Event>, std::string> cases[] = {
        {std::make_unique<ks::Event>(), "ks-undefined"},
        {std::make_unique<ks::EventStep>(3), "ks-step"},
        {std::make_unique<ks::EventCollision>(), "ks-collision"},
        {std::make_unique<ks::EventOut>(), "ks-out"},
        {std::make_unique<ks::EventKeyboard>(), "ks-keyboard"},
        {std::make_unique<ks::EventMouse>(), "ks-mouse"},
        {std::make_unique<ks::EventView>(), "ks-view"},
        {std::make_unique<ks::EventPath>(), "ks-path"},
        {std::make_unique<ks::EventNetwork>(ks::NETWORK_DATA), "ks-network"},
    };
    for (const auto& [p_event, type] : cases)
        EXPECT_EQ(p_event->getType(), type);
}

// as<T>() gives the event as its own class, and null for every other; a
// plain event given another class's type name is not taken for that class,
// and a subclass still counts as its base.
TEST(Event, AsGivesTheEventAsItsClassOrNull) {
    const ks::EventKeyboard keyboard;
    const ks::Event& event = keyboard;
    EXPECT_EQ(event.as<ks::EventKeyboard>(), &keyboard);
    EXPECT_EQ(event.as<ks::EventMouse>(), nullptr);
    EXPECT_EQ(event.as<ks::EventStep>(), nullptr);

    // Only the name matches here, as the object is a plain Event. The renamed event further down
    // is the reverse case, a real EventKeyboard under another name, and it gives null too. So
    // as<T>() needs both the class and its type name to fit.
    ks::Event impostor;
    impostor.setType(ks::KEYBOARD_EVENT);
    EXPECT_EQ(impostor.as<ks::EventKeyboard>(), nullptr);

    ks::EventKeyboard renamed;
    renamed.setType("my-keys");
    EXPECT_EQ(renamed.as<ks::EventKeyboard>(), nullptr);

    // Chord sets no type of its own and so keeps the keyboard type. The cast to the base makes
    // as<T>() start from a plain Event reference.
    struct Chord : ks::EventKeyboard {};
    const Chord chord;
    EXPECT_EQ(static_cast<const ks::Event&>(chord).as<ks::EventKeyboard>(), &chord);
}

// A type name gets one id for the whole program, the first time it is
// named, and keeps it; any number of names can have one.
TEST(Event, TypeNamesAreInternedOnce) {
    using Table = ks::EventTypeTable;
    EXPECT_EQ(Table::idOf("ks-undefined"), ks::UNDEFINED_EVENT_ID);
    EXPECT_EQ(ks::Event().getTypeId(), ks::UNDEFINED_EVENT_ID);
    const ks::EventTypeId step = Table::idOf(ks::STEP_EVENT);
    EXPECT_EQ(ks::EventStep(4).getTypeId(), step);
    EXPECT_EQ(Table::nameOf(step), "ks-step");

    // find() only looks a name up and gives -1 when it has no id, whereas idOf() adds the name.
    // The test relies on nothing in the program having named this type, or type-0 to type-499,
    // before this point.
    EXPECT_EQ(Table::find("named-later"), -1);
    // Read after the lookups above, so that only names added by the loop count. New ids are
    // consecutive: if the table held 12 names, type-0 would get 12 and type-7 would get 19.
    const int before = Table::size();
    for (int i = 0; i < 500; ++i)
        EXPECT_EQ(Table::idOf("type-" + std::to_string(i)), before + i);
    EXPECT_EQ(Table::size(), before + 500);
    EXPECT_EQ(Table::idOf("type-7"), before + 7);
    EXPECT_EQ(Table::find("type-499"), before + 499);
    EXPECT_EQ(Table::nameOf(before + 499), "type-499");
    // Case counts; an id never given names the undefined type.
    EXPECT_NE(Table::idOf("KS-STEP"), step);
    // Ids run from 0 to size() - 1, so -1 and size() are the nearest ones outside on either side.
    EXPECT_EQ(Table::nameOf(-1), "ks-undefined");
    EXPECT_EQ(Table::nameOf(Table::size()), "ks-undefined");

    ks::Event event;
    event.setType("type-42");
    EXPECT_EQ(event.getTypeId(), before + 42);
    EXPECT_EQ(event.getType(), "type-42");
}

TEST(Event, FreshInputEventsAreUndefined) {
    const ks::EventKeyboard keyboard;
    // The keys number from 0 up, so -1 cannot be mistaken for a real one.
    EXPECT_EQ(static_cast<int>(keyboard.getKey()), -1);
    EXPECT_EQ(keyboard.getKeyboardAction(), -1);

    const ks::EventMouse mouse;
    EXPECT_EQ(mouse.getMouseAction(), -1);
    EXPECT_EQ(static_cast<int>(mouse.getMouseButton()), -1);
    EXPECT_EQ(mouse.getMousePosition(), ks::Vector(0, 0));

    const ks::EventNetwork network;
    EXPECT_EQ(network.getLabel(), -1);
    EXPECT_EQ(network.getSocketIndex(), -1);
    EXPECT_EQ(network.getBytes(), 0);
}

TEST(Event, KeysFollowTheEngineNumbering) {
    // The rows pin the ends of each run: F1 to F12 fill 24 to 35, A to Z fill 36 to 61, and NUM0
    // comes after NUM9, not before NUM1. A key inserted anywhere before BACKSPACE shifts those
    // behind it and fails here.
    const std::pair<ks::Key, int> cases[] = {
        {ks::Key::SPACE, 0}, {ks::Key::BACKSLASH, 16}, {ks::Key::RIGHTSHIFT, 23}, {ks::Key::F1, 24},
        {ks::Key::F12, 35},  {ks::Key::A, 36},         {ks::Key::Z, 61},          {ks::Key::NUM1, 62},
        {ks::Key::NUM9, 70}, {ks::Key::NUM0, 71},      {ks::Key::BACKSPACE, 72},
    };
    for (const auto& [key, value] : cases)
        EXPECT_EQ(static_cast<int>(key), value);
}

TEST(Event, FieldsReadBackAsGiven) {
    const ks::EventView view("Points", 10, true);
    EXPECT_EQ(view.getTag(), "Points");
    EXPECT_EQ(view.getValue(), 10);
    EXPECT_TRUE(view.getDelta());

    ks::EventKeyboard keyboard;
    keyboard.setKey(ks::Key::Z);
    keyboard.setKeyboardAction(ks::KEY_DOWN);
    EXPECT_EQ(keyboard.getKey(), ks::Key::Z);
    EXPECT_EQ(keyboard.getKeyboardAction(), ks::KEY_DOWN);

    const ks::EventCollision collision(nullptr, nullptr, ks::Vector(2, 3));
    EXPECT_EQ(collision.getPosition(), ks::Vector(2, 3));
    EXPECT_EQ(ks::EventStep(42).getStepCount(), 42);
}

TEST(Event, PathIsHandedOutAsACopy) {
    ks::EventPath event;
    EXPECT_TRUE(event.getPath().isDone());
    ks::Path path({ks::Vector(1, 1), ks::Vector(2, 2)});
    // Moves the index from 0 to 1, so that the checks below can tell a kept index from a fresh
    // one.
    path.next();
    event.setPath(path);

    ks::Path copy = event.getPath();
    EXPECT_EQ(copy.getIndex(), 1);
    // Points and index are both changed in the copy. The event must still report two points, index
    // 1 and (2, 2), or handlers of one event could disturb each other's path.
    copy.setPoints({ks::Vector(9, 9)});
    copy.setIndex(0);
    EXPECT_EQ(event.getPath().getCount(), 2);
    EXPECT_EQ(event.getPath().getIndex(), 1);
    EXPECT_EQ(event.getPath().currentPoint(), ks::Vector(2, 2));
}

TEST(Event, NetworkLabelsOutsideTheRangeAreRefused) {
    struct Case {
        int label;
        int stored;
        bool logged;
    };
    // Labels -1 to 3 are stored as given, with -1, the undefined label, accepted silently. The
    // first value beyond either end, 4 or -2, is logged and stored as -1.
    const Case cases[] = {
        {-1, -1, false}, {0, 0, false}, {1, 1, false}, {2, 2, false},
        {3, 3, false},   {4, -1, true}, {7, -1, true}, {-2, -1, true},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        ks::EventNetwork constructed(c.label);
        // Starts with a label already set, so reading -1 after a refused one shows that the old
        // label is dropped, not kept.
        ks::EventNetwork set(ks::NETWORK_DATA);
        set.setLabel(c.label);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(constructed.getLabel(), c.stored) << c.label;
        EXPECT_EQ(set.getLabel(), c.stored) << c.label;
        // The constructor's refusal is reported under the name of setLabel() too, so a bad label
        // gives the same line twice, once for each of the two events.
        const std::string message = "EventNetwork::setLabel(): Undefined type (" + std::to_string(c.label) + ").\n";
        if (c.logged)
            EXPECT_TRUE(kstest::containsInOrder(errors, message, message)); // once per event
        else
            EXPECT_EQ(errors, "");
    }
}

} // namespace
