// Recording and playing back what the input manager hands the game: the
// file's text, its round trip, writing it whole or not at all, and a
// playback that hands back each input at its step and checks the facts.
#include "engine/io/Replay.h"
#include "engine/core/Random.h"
#include "engine/io/EventFocus.h"
#include "engine/io/EventGamepad.h"
#include "engine/io/EventKeyboard.h"
#include "engine/io/EventMouse.h"
#include "engine/io/InputRecording.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs a fixed five-step session through the replay singleton and compares the result with its
// text form, character by character. The small event builders feed recordSession(), and the
// round-trip, playback and file tests all compare what it returns with SESSION_TEXT, so a change
// to either must be matched in the other. The replay object and the random generator are shared by
// the whole process, so a recording is started only after seeding, and a playback test stops the
// replay when it is done.
ks::EventKeyboard key(ks::KeyboardAction action, ks::Key key) {
    ks::EventKeyboard event;
    event.setKeyboardAction(action);
    event.setKey(key);
    return event;
}

ks::EventMouse click(float x, float y) {
    ks::EventMouse event;
    event.setMouseAction(ks::CLICKED);
    event.setMouseButton(ks::MouseButton::RIGHT);
    event.setMousePosition(ks::Vector(x, y));
    return event;
}

// Steps 10 to 14 of a session: P at 10, the focus lost at 11, a click at 12
// with the close request, the score noted at 12.
ks::InputRecording recordSession() {
    // Seeding has to come before startRecording(), because the recording keeps the generator's
    // state and the text expects "random 4242".
    ks::seedRandom(4242);
    ks::Replay& replay = ks::Replay::getInstance();
    // Step 10 becomes the recording's step 0, so the focus loss noted at 11 is stored as 11 - 10 =
    // 1.
    replay.startRecording(10, "4.16");
    replay.noteInput(key(ks::KEY_PRESSED, ks::Key::P), 10);
    replay.noteInput(ks::EventFocus(false), 11);
    replay.noteInput(click(10.5f, 7.1f), 12);
    replay.noteClose(12);
    // The value holds a space, which also separates the fields of a line, so the text carries it
    // as 1_250.
    replay.noteFact("score", "1 250", 12);
    // The end step is exclusive: 15 - 10 gives 5 steps, the last of them step 14 with nothing
    // noted in it.
    return replay.stopRecording(15);
}

const char* const SESSION_TEXT = "KESTRUNE REPLAY\n"
                                 "format 1\n"
                                 "engine 4.16\n"
                                 "random 4242\n"
                                 "steps 5\n"
                                 "k 0 0 51\n"
                                 "w 1 0\n"
                                 "m 2 0 1 10.5 7.0999999\n"
                                 "c 2\n"
                                 "f 2 score 1_250\n"
                                 "end\n";

TEST(ReplayTest, ASessionIsRecordedRelativeToItsStartAndReadsBackTheSame) {
    const ks::InputRecording recording = recordSession();
    EXPECT_EQ(recording.toText(), SESSION_TEXT);

    ks::InputRecording read;
    std::string error;
    // Parses the literal rather than recording.toText(), so reading is checked on its own and not
    // against whatever the writer produced.
    ASSERT_TRUE(read.fromText(SESSION_TEXT, error)) << error;
    EXPECT_EQ(read.inputs, recording.inputs);
    EXPECT_EQ(read.facts, recording.facts);
    EXPECT_EQ(read.steps, 5);
    EXPECT_EQ(read.random_state, 4242u);
    EXPECT_EQ(read.engine_version, "4.16");
    EXPECT_FLOAT_EQ(read.inputs[2].x, 10.5f);
    // 7.1f has no exact binary value, so the text holds enough digits (7.0999999) to give the same
    // float again. Exact equality is meant here; a tolerance would hide a writer that rounds.
    EXPECT_EQ(read.inputs[2].y, 7.1f) << "positions come back to the bit";
}

TEST(ReplayTest, APlaybackHandsBackEachInputAtItsStepAndChecksTheFacts) {
    const ks::InputRecording recording = recordSession();
    // A different seed, so that finding 4242 below proves startPlayback() restored the recorded
    // state.
    ks::seedRandom(1);
    ks::Replay& replay = ks::Replay::getInstance();
    // Playback may start at another step than the recording did: with 100 as its start, the click
    // stored at step 2 comes back at 102.
    replay.startPlayback(recording, 100);
    EXPECT_EQ(ks::getRandomState(), 4242u) << "the generator starts where the recording's did";

    std::vector<std::vector<char>> kinds;
    for (int step = 100; step < 105; ++step) {
        const ks::RecordedInput* p_first = nullptr;
        const ks::RecordedInput* p_last = nullptr;
        // The two pointers bound a half-open range into the step's inputs; they are equal when the
        // step has none, as at 103 and 104.
        replay.inputsOf(step, p_first, p_last);
        kinds.emplace_back();
        for (; p_first != p_last; ++p_first)
            kinds.back().push_back(static_cast<char>(p_first->kind));
    }
    // The close request comes back as an input after the click of the same step, while the fact is
    // not among the inputs.
    EXPECT_EQ(kinds, (std::vector<std::vector<char>>{{'k'}, {'w'}, {'m', 'c'}, {}, {}}));
    // Five steps from 100 cover 100 to 104, so playback is done from 105 on.
    EXPECT_FALSE(replay.isPlaybackDone(104));
    EXPECT_TRUE(replay.isPlaybackDone(105));

    // Step 102 is 2 relative to the start, where the recording holds the same name and value, so
    // it counts as a match.
    replay.noteFact("score", "1 250", 102);
    EXPECT_EQ(replay.getMatchedFacts(), 1);
    EXPECT_EQ(replay.getDifference(), "");

    // The only recorded fact was matched above, so playback starts over before a different value
    // is noted for it.
    replay.startPlayback(recording, 100);
    replay.noteFact("score", "900", 102);
    // The difference is reported in recorded steps, 102 - 100 = 2, and the message shows the value
    // in its written form, 1_250.
    EXPECT_EQ(replay.getDifferenceStep(), 2);
    EXPECT_EQ(replay.getDifference(), "recorded score 1_250 at step 2, played back score 900 at step 2");
    replay.stop();
}

TEST(ReplayTest, AFileIsWrittenWholeOrNotAtAll) {
    kstest::TestEnvironment env;
    const std::filesystem::path file = env.dir() / "game.replay";
    const ks::InputRecording recording = recordSession();
    std::string error;
    ASSERT_EQ(recording.save(file.string(), error), 0) << error;
    EXPECT_EQ(kstest::readFile(file), SESSION_TEXT);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".partial"));

    // A write that cannot finish leaves the good file as it was.
    std::filesystem::create_directory(file.string() + ".partial");
    // Another step count makes this text differ from SESSION_TEXT, so any part of it reaching the
    // good file would show.
    ks::InputRecording other = recording;
    other.steps = 99;
    // The directory occupies the name save() writes to first, so that file cannot be opened and
    // the good one is never replaced.
    EXPECT_EQ(other.save(file.string(), error), -1);
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(kstest::readFile(file), SESSION_TEXT);

    // A program killed while writing leaves only its partial file beside
    // the good one, which still reads.
    std::filesystem::remove(file.string() + ".partial");
    // Forty characters end inside the fourth line, after "ran", so the partial file could not pass
    // for a whole recording.
    kstest::writeFile(file.string() + ".partial", std::string(SESSION_TEXT).substr(0, 40));
    ks::InputRecording read;
    EXPECT_EQ(read.load(file.string(), error), 0) << error;
    EXPECT_EQ(read.steps, 5);
}

TEST(ReplayTest, GamepadEventsAreRecordedReadBackAndRefusedWhenMalformed) {
    const std::string head = "KESTRUNE REPLAY\nformat 1\nengine 4.16\nrandom 7\nsteps 3\n";
    // After the letter come the relative step, the action, the pad and the control. A "-" stands
    // for no control, and an axis name ends in the sign of its direction.
    const std::string items = "g 0 0 1 -\n"
                              "g 1 2 1 PAD_BUTTON7\n"
                              "g 1 4 1 PAD_X-\n"
                              "g 2 3 1 PAD_POVY+\n"
                              "g 2 1 1 -\n";
    ks::seedRandom(7);
    ks::Replay& replay = ks::Replay::getInstance();
    replay.startRecording(20, "4.16");
    using ks::Control;
    replay.noteInput(ks::EventGamepad(ks::PAD_CONNECTED, 1), 20);
    replay.noteInput(ks::EventGamepad(ks::CONTROL_PRESSED, 1, Control::gamepadButton(7)), 21);
    replay.noteInput(ks::EventGamepad(ks::CONTROL_DOWN, 1, Control::gamepadAxis(ks::GamepadAxis::X, -1)), 21);
    replay.noteInput(ks::EventGamepad(ks::CONTROL_RELEASED, 1, Control::gamepadAxis(ks::GamepadAxis::POV_Y, 1)), 22);
    replay.noteInput(ks::EventGamepad(ks::PAD_DISCONNECTED, 1), 22);
    EXPECT_EQ(replay.stopRecording(23).toText(), head + items + "end\n");

    ks::InputRecording read;
    std::string error;
    ASSERT_TRUE(read.fromText(head + items + "end\n", error)) << error;
    ASSERT_EQ(read.inputs.size(), 5u);
    EXPECT_EQ(read.inputs[1].kind, ks::RecordedInput::GAMEPAD);
    EXPECT_EQ(read.inputs[1].action, ks::CONTROL_PRESSED);
    EXPECT_EQ(read.inputs[1].code, 1);
    EXPECT_EQ(read.inputs[1].control, ks::Control::gamepadButton(7));
    EXPECT_EQ(read.inputs[2].control, ks::Control::gamepadAxis(ks::GamepadAxis::X, -1));
    EXPECT_EQ(read.toText(), head + items + "end\n");

    // Each text breaks one rule of a gamepad line and is otherwise well formed; the last one has a
    // field too many.
    for (const char* bad : {"g 1 2 1 -",           // a press needs its control
                            "g 1 0 1 PAD_BUTTON0", // a connection has none
                            "g 1 2 8 PAD_BUTTON0", // pads are 0 to 7
                            "g 1 2 1 Z",           // a key is no gamepad control
                            "g 1 5 1 PAD_BUTTON0", // no such action
                            "g 1 2 1 PAD_BUTTON0 9"}) {
        EXPECT_FALSE(read.fromText(head + bad + "\nend\n", error)) << bad;
        EXPECT_EQ(error, "line 6: not a keyboard, mouse, focus, close or fact item, nor a gamepad one") << bad;
    }
}

} // namespace
