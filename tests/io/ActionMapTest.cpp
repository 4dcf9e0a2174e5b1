// A game's named actions: which controls trigger them, in what order their
// events come, and what each did in a step.
#include "engine/io/ActionMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ks::ActionMap;
using ks::Control;
using ks::Key;

// The events a trigger hands on, as "action phase control" texts.
std::vector<std::string> trigger(ActionMap& map, Control control, ks::ActionPhase phase) {
    // The callback fills this through a reference, so map.trigger must make its calls before it
    // returns. The phase is written as its number: 0 for pressed, 1 for released, 2 for held.
    std::vector<std::string> events;
    map.trigger(control, phase, [&](const ks::EventAction& event) {
        EXPECT_EQ(event.getType(), ks::ACTION_EVENT);
        events.push_back(event.getAction() + " " + std::to_string(event.getPhase()) + " " +
                         event.getControl().getName());
    });
    return events;
}

TEST(ActionMapTest, NamesMustFitASettingsKey) {
    // One map serves both loops, so the list of names at the end also proves that a refused name
    // leaves nothing behind. The accepted names all share Z, as a control may belong to several
    // actions.
    ActionMap map;
    for (const char* bad : {"", "slow down", "fire,", "a:b", "a|b", "é"})
        EXPECT_EQ(map.declare(bad, {Key::Z}), -1) << bad;
    for (const char* good : {"fire", "slow-down", "Jump_2"})
        EXPECT_EQ(map.declare(good, {Key::Z}), 0) << good;
    EXPECT_EQ(map.getNames(), (std::vector<std::string>{"fire", "slow-down", "Jump_2"}));
}

TEST(ActionMapTest, AControlTriggersEveryActionBoundToItInTheOrderOfDeclaration) {
    ActionMap map;
    // P belongs to both pause and start, so one press has to give two events, pause first because
    // it was declared first.
    map.declare("pause", {Key::P, Key::ESCAPE});
    map.declare("left", {Key::LEFTARROW, Key::A, Control::gamepadAxis(ks::GamepadAxis::X, -1)});
    map.declare("start", {Key::P, Control::gamepadButton(7)});

    EXPECT_EQ(trigger(map, Key::P, ks::ACTION_PRESSED), (std::vector<std::string>{"pause 0 P", "start 0 P"}));
    EXPECT_EQ(trigger(map, Key::A, ks::ACTION_HELD), (std::vector<std::string>{"left 2 A"}));
    EXPECT_EQ(trigger(map, Control::gamepadAxis(ks::GamepadAxis::X, -1), ks::ACTION_RELEASED),
              (std::vector<std::string>{"left 1 PAD_X-"}));
    // Each direction of an axis is a control of its own: left is bound to X at -1, so X at 1
    // triggers nothing.
    EXPECT_TRUE(trigger(map, Control::gamepadAxis(ks::GamepadAxis::X, 1), ks::ACTION_HELD).empty());
    EXPECT_TRUE(trigger(map, Key::Q, ks::ACTION_PRESSED).empty());

    // Declared again: new controls, the same place in the order.
    map.declare("pause", {Key::Q});
    EXPECT_EQ(trigger(map, Key::P, ks::ACTION_PRESSED), (std::vector<std::string>{"start 0 P"}));
    EXPECT_EQ(trigger(map, Key::Q, ks::ACTION_PRESSED), (std::vector<std::string>{"pause 0 Q"}));
    EXPECT_EQ(*map.controlsOf("pause"), std::vector<Control>{Key::Q});
    EXPECT_EQ(map.controlsOf("jump"), nullptr);
}

TEST(ActionMapTest, AStepRemembersWhatEachActionDidUntilTheNextStepBegins) {
    ActionMap map;
    map.declare("fire", {Key::Z, Key::C});
    map.declare("bomb", {Key::X});
    // Gives three digits, for pressed, held and released in that order: "110" means pressed and
    // held but not released.
    auto seen = [&](const std::string& action) {
        return std::to_string(map.wasPressed(action)) + std::to_string(map.isHeld(action)) +
               std::to_string(map.wasReleased(action));
    };

    // Z and C both belong to fire, so what they do in one step adds up on that action. The
    // returned events don't matter here, only what the map remembers.
    trigger(map, Key::Z, ks::ACTION_PRESSED);
    trigger(map, Key::C, ks::ACTION_HELD);
    trigger(map, Key::X, ks::ACTION_RELEASED);
    EXPECT_EQ(seen("fire"), "110");
    EXPECT_EQ(seen("bomb"), "001");
    // An action that was never declared can be asked about and reads as having done nothing.
    EXPECT_EQ(seen("jump"), "000");

    // The held state is cleared too, so a control that stays down must be triggered as held again
    // in each step, as Z is below.
    map.beginStep();
    EXPECT_EQ(seen("fire"), "000");
    EXPECT_EQ(seen("bomb"), "000");
    trigger(map, Key::Z, ks::ACTION_HELD);
    EXPECT_EQ(seen("fire"), "010");
}

} // namespace
