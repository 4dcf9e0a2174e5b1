// The game's actions as the input manager makes them: each follows the
// key, mouse or gamepad event that works its control, the settings rebind
// them, and the step's input remembers what each did.
#include "engine/app/GameManager.h"
#include "engine/core/EventStep.h"
#include "engine/core/LogManager.h"
#include "engine/io/EventAction.h"
#include "engine/io/EventGamepad.h"
#include "engine/io/EventMouse.h"
#include "engine/io/InputManager.h"
#include "tests/support/RecordingObject.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TextAssertions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ks::Control;
using ks::InputManager;
using ks::Key;

// Each test runs against a full engine started without a window, with one settings file and three
// declared actions. Tests pass hand-made events straight to the input manager with hand() and
// compare what the receiver was sent, or run whole steps and query the action state. An event
// reaches the receiver first as itself, then as the action it works, if there is one.
class InputActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings cover three cases: a valid list for fire, a list for bomb with a name that
        // no control has, and a list for an action that is never declared. No line mentions left,
        // so it keeps the controls it is declared with.
        env.writeConfig("headless:true,\nframe_time:0,\naction_fire:C|MOUSE_LEFT|PAD_BUTTON0,\naction_bomb:X|Q9,\n"
                        "action_jmup:SPACE,\n");
        ASSERT_EQ(ks::GameManager::getInstance().startUp(), 0);
        ks::LogManager::getInstance().setLogLevel(1);
        ks::LogManager::getInstance().setFlush(true);
        InputManager& input = InputManager::getInstance();
        ASSERT_EQ(input.declareAction("left", {Key::LEFTARROW, Key::A, Control::gamepadAxis(ks::GamepadAxis::X, -1)}),
                  0);
        // Z is only the default here: action_fire in the settings replaces the whole list instead
        // of adding to it.
        ASSERT_EQ(input.declareAction("fire", {Key::Z}), 0);
        ASSERT_EQ(input.declareAction("bomb", {Key::X, Key::PERIOD}), 0);
        receiver.registerInterest(ks::KEYBOARD_EVENT);
        receiver.registerInterest(ks::MOUSE_EVENT);
        receiver.registerInterest(ks::GAMEPAD_EVENT);
        receiver.registerInterest(ks::ACTION_EVENT);
        // An action is noted as its name and phase, such as "left 0", other events by their type
        // alone. The tests expect phase 0 for a press, 1 for a release and 2 while held.
        receiver.on_event = [this](const ks::Event* p_event) {
            if (const auto* p_action = p_event->as<ks::EventAction>())
                received.push_back(p_action->getAction() + " " + std::to_string(p_action->getPhase()));
            else
                received.push_back(p_event->getType());
        };
    }
    // GoogleTest calls this even when an assertion in SetUp() failed. The managers are singletons,
    // so a started engine would otherwise carry over into the next test.
    void TearDown() override { ks::GameManager::getInstance().shutDown(); }

    // What the receiver got for one event handed to the input manager.
    std::vector<std::string> hand(const ks::Event& event) {
        // Clearing first keeps the result to this one event. Delivery happens inside onEvent(), so
        // the list is complete when it returns, without a step.
        received.clear();
        InputManager::getInstance().onEvent(&event);
        return received;
    }

    static ks::EventKeyboard key(Key key, ks::KeyboardAction action) {
        ks::EventKeyboard event;
        event.setKey(key);
        event.setKeyboardAction(action);
        return event;
    }

    // The button is LEFT for every action, MOVED included, so a move event also carries a button
    // that fire is bound to.
    static ks::EventMouse mouse(ks::MouseAction action) {
        ks::EventMouse event;
        event.setMouseAction(action);
        event.setMouseButton(ks::MouseButton::LEFT);
        return event;
    }

    using Received = std::vector<std::string>;
    // Declared first, so destroyed last: the receiver goes before the environment does.
    kstest::TestEnvironment env;
    kstest::RecordingObject receiver;
    std::vector<std::string> received;
};

TEST_F(InputActionsTest, AnActionFollowsEachEventThatWorksItsControlAsTheSettingsBindIt) {
    // Either key works left on its own: A gives the press and the release, the arrow the held
    // phase in between.
    EXPECT_EQ(hand(key(Key::A, ks::KEY_PRESSED)), (Received{"ks-keyboard", "left 0"}));
    EXPECT_EQ(hand(key(Key::LEFTARROW, ks::KEY_DOWN)), (Received{"ks-keyboard", "left 2"}));
    EXPECT_EQ(hand(key(Key::A, ks::KEY_RELEASED)), (Received{"ks-keyboard", "left 1"}));
    // Fire is C, the left button and a pad's first button now, no longer Z.
    EXPECT_EQ(hand(key(Key::Z, ks::KEY_DOWN)), Received{"ks-keyboard"});
    EXPECT_EQ(hand(key(Key::C, ks::KEY_DOWN)), (Received{"ks-keyboard", "fire 2"}));
    EXPECT_EQ(hand(mouse(ks::CLICKED)), (Received{"ks-mouse", "fire 0"}));
    EXPECT_EQ(hand(mouse(ks::PRESSED)), (Received{"ks-mouse", "fire 2"}));
    // A move works no action, although the event names the left button.
    EXPECT_EQ(hand(mouse(ks::MOVED)), Received{"ks-mouse"});
    // PAD_BUTTON0 names no pad, so a press on pad 3 works fire just as one on pad 0 would.
    EXPECT_EQ(hand(ks::EventGamepad(ks::CONTROL_PRESSED, 3, Control::gamepadButton(0))),
              (Received{"ks-gamepad", "fire 0"}));
    EXPECT_EQ(hand(ks::EventGamepad(ks::CONTROL_DOWN, 0, Control::gamepadAxis(ks::GamepadAxis::X, -1))),
              (Received{"ks-gamepad", "left 2"}));
    // A connection event carries no control, so no action follows it.
    EXPECT_EQ(hand(ks::EventGamepad(ks::PAD_CONNECTED, 0)), Received{"ks-gamepad"});
    // A bad list keeps the game's controls.
    EXPECT_EQ(hand(key(Key::PERIOD, ks::KEY_PRESSED)), (Received{"ks-keyboard", "bomb 0"}));

    // The warning about jmup is written by getInput(), so a step has to run before the log is
    // read.
    ks::GameManager::getInstance().step();
    const std::string log = env.readLog();
    EXPECT_TRUE(kstest::contains(
        log, "InputManager::declareAction(): action 'fire' bound to C|MOUSE_LEFT|PAD_BUTTON0 by the settings."));
    // One unknown name rejects the whole list, even though X is valid, and the log shows the
    // declared X|PERIOD staying in force.
    EXPECT_TRUE(kstest::contains(log, "InputManager::declareAction(): Unsupported action_bomb 'X|Q9': no control is "
                                      "named 'Q9'. Keeping X|PERIOD."));
    EXPECT_TRUE(kstest::contains(
        log, "InputManager::getInput(): Warning! The settings bind action 'jmup', which the game does not have."));
    EXPECT_EQ(InputManager::getInstance().declareAction("no good", {Key::Z}), -1);
    EXPECT_TRUE(kstest::contains(env.readLog(), "'no good' is no name for an action"));
}

TEST_F(InputActionsTest, TheStepsInputRemembersWhatEachActionDidUntilTheNextStepsInput) {
    InputManager& input = InputManager::getInstance();
    // Three digits per action, in the order pressed, held, released: "100" means pressed only.
    auto seen = [&](const std::string& action) {
        return std::to_string(input.wasActionPressed(action)) + std::to_string(input.isActionHeld(action)) +
               std::to_string(input.wasActionReleased(action));
    };
    ks::GameManager& game = ks::GameManager::getInstance();

    // Handed in before a step, as the tests' game driver does: they count
    // for the step that follows, through its input.
    hand(key(Key::A, ks::KEY_PRESSED));
    hand(key(Key::A, ks::KEY_DOWN));
    // A release counts without an earlier press. X works bomb here through the declared list that
    // was kept.
    hand(key(Key::X, ks::KEY_RELEASED));
    std::string during_step;
    receiver.registerInterest(ks::STEP_EVENT);
    // This replaces the recording handler, so the state is read while the step event is being
    // delivered, which is when game objects would ask for it.
    receiver.on_event = [&](const ks::Event* p_event) {
        if (p_event->as<ks::EventStep>())
            during_step = seen("left") + seen("bomb");
    };
    game.step();
    // Left was pressed and held but not released, 110; bomb was only released, 001.
    EXPECT_EQ(during_step, "110001");
    EXPECT_EQ(seen("left") + seen("bomb"), "110001");

    // The next step's input starts afresh.
    game.step();
    // Held drops to 0 as well, although A was never released: it needs a new KEY_DOWN for each
    // step. The undeclared "nothing" answers 0 to all three questions instead of failing.
    EXPECT_EQ(seen("left") + seen("bomb") + seen("fire") + seen("nothing"), "000000000000");
}

} // namespace
