// Gamepads watched from step to step: what comes, goes, goes down, comes up
// and is held, told to the input sink as keys are.
#include "engine/presentation/GamepadWatch.h"
#include "engine/core/LogManager.h"
#include "engine/presentation/InputSource.h"
#include "tests/support/ScriptedGamepads.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TextAssertions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ks::GamepadAxis;

// Keeps the gamepad calls as "action pad control" texts.
class GamepadSink : public ks::InputSink {
public:
    void key(ks::Key, ks::KeyboardAction) override {}
    void mouse(ks::MouseAction, ks::MouseButton, ks::Vector) override {}
    void focus(bool) override {}
    void close() override {}
    void gamepad(ks::GamepadAction action, int pad, ks::Control control) override {
        // The action's numeric value indexes this table, so the order of the names must follow the
        // enumerators of ks::GamepadAction. An action numbered 5 or more would read past its end.
        static const char* const NAMES[] = {"connected", "disconnected", "pressed", "released", "down"};
        std::string call = NAMES[action];
        call.append(" ").append(std::to_string(pad));
        // Calls about the pad itself carry no control, so their text ends after the pad number, as
        // in "connected 1".
        if (control.getDevice() != ks::Control::NONE)
            call.append(" ").append(control.getName());
        calls.push_back(call);
    }

    std::vector<std::string> calls;
};

class GamepadWatchTest : public ::testing::Test {
protected:
    GamepadWatchTest() {
        auto devices = std::make_unique<kstest::ScriptedGamepads>();
        // The raw pointer is taken before the move, because the watch owns the scripted pads
        // afterwards. It stays usable only while the watch lives.
        pads = devices.get();
        watch = std::make_unique<ks::GamepadWatch>(std::move(devices));
    }

    // One step's reading, changes then held controls; what the sink got.
    std::vector<std::string> step(bool focused = true) {
        // Each step starts from an empty list, so a test compares that step's calls alone.
        sink.calls.clear();
        // Changes are read before held controls are reported, so a new press gives "pressed" and
        // then "down" within one step.
        watch->readChanges(sink, focused);
        watch->reportHeld(sink);
        return sink.calls;
    }

    using Calls = std::vector<std::string>;
    kstest::ScriptedGamepads* pads = nullptr;
    std::unique_ptr<ks::GamepadWatch> watch;
    GamepadSink sink;
};

TEST_F(GamepadWatchTest, PadsComeAndGoAtAnyTimeAndLetGoOfWhatTheyHeld) {
    kstest::TestEnvironment env;
    kstest::startLog();
    EXPECT_EQ(step(), Calls{});

    pads->connect(1, 12, "Test pad");
    // Pressed before the pad is first seen: the step that reports the connection must also report
    // the button as pressed.
    pads->press(1, 0);
    EXPECT_EQ(step(), (Calls{"connected 1", "pressed 1 PAD_BUTTON0", "down 1 PAD_BUTTON0"}));
    EXPECT_EQ(step(), (Calls{"down 1 PAD_BUTTON0"}));

    pads->press(1, 3);
    pads->moveAxis(1, GamepadAxis::X, -80.0f);
    EXPECT_EQ(step(), (Calls{"pressed 1 PAD_BUTTON3", "pressed 1 PAD_X-", "down 1 PAD_BUTTON0", "down 1 PAD_BUTTON3",
                             "down 1 PAD_X-"}));

    // The pad goes with three controls held. Each must be released before the "disconnected" call,
    // and none may be reported as down in that step or the next.
    pads->disconnect(1);
    EXPECT_EQ(step(),
              (Calls{"released 1 PAD_BUTTON0", "released 1 PAD_BUTTON3", "released 1 PAD_X-", "disconnected 1"}));
    EXPECT_EQ(step(), Calls{});

    const std::string log = env.readLog();
    EXPECT_TRUE(kstest::contains(log, "GamepadWatch: gamepad 1 connected: 'Test pad', 12 buttons."));
    EXPECT_TRUE(kstest::contains(log, "GamepadWatch: gamepad 1 disconnected."));
}

TEST_F(GamepadWatchTest, AnAxisIsPushedOncePastHalfItsTravelFromItsRest) {
    // Pad 0's Z rests at one end, as many triggers do; X and Y in the middle.
    pads->moveAxis(0, GamepadAxis::Z, -100.0f);
    // Z already stands at -100 when the pad is first seen, so that becomes its rest. Half its
    // travel to 100 is then 0, while X, resting at 0, reaches half at -50 or 50.
    pads->connect(0);
    EXPECT_EQ(step(), Calls{"connected 0"});

    // The rows run in order and build on each other: X jumps from -50 to 100, so the third row
    // expects PAD_X- released before PAD_X+ is pressed, all in one step.
    const struct {
        GamepadAxis axis;
        float position;
        Calls calls;
    } moves[] = {
        {GamepadAxis::X, -49.0f, {}},
        {GamepadAxis::X, -50.0f, {"pressed 0 PAD_X-", "down 0 PAD_X-"}},
        {GamepadAxis::X, 100.0f, {"released 0 PAD_X-", "pressed 0 PAD_X+", "down 0 PAD_X+"}},
        {GamepadAxis::X, 10.0f, {"released 0 PAD_X+"}},
        {GamepadAxis::Y, 60.0f, {"pressed 0 PAD_Y+", "down 0 PAD_Y+"}},
        {GamepadAxis::Y, 0.0f, {"released 0 PAD_Y+"}},
        // The trigger: half-way is its middle, and it is never pushed back.
        {GamepadAxis::Z, -1.0f, {}},
        {GamepadAxis::Z, 0.0f, {"pressed 0 PAD_Z+", "down 0 PAD_Z+"}},
        {GamepadAxis::Z, -100.0f, {"released 0 PAD_Z+"}},
    };
    for (const auto& move : moves) {
        pads->moveAxis(0, move.axis, move.position);
        EXPECT_EQ(step(), move.calls) << static_cast<int>(move.axis) << " at " << move.position;
    }
}

TEST_F(GamepadWatchTest, WithoutTheFocusEveryControlIsUpAsKeysAre) {
    pads->connect(0);
    pads->press(0, 7);
    // Not checked here; this step only brings the button into the held state that the next one
    // must end.
    step();
    // The button is still down on the scripted pad, yet losing the focus releases it. The release
    // comes once, so the second unfocused step is silent.
    EXPECT_EQ(step(false), Calls{"released 0 PAD_BUTTON7"});
    EXPECT_EQ(step(false), Calls{});
    // With the focus back, the button counts as newly pressed although the pad saw no new press.
    EXPECT_EQ(step(), (Calls{"pressed 0 PAD_BUTTON7", "down 0 PAD_BUTTON7"}));
}

} // namespace
