/*
 * Keeps one recording of inputs and facts, either filling it or reading it back, with steps stored
 * relative to m_first_step. While recording, the note functions append to it; while playing,
 * inputsOf hands out inputs step by step and noteFact checks facts in order. Two cursors,
 * m_next_input and m_next_fact, move only forward, so loop steps must not go backwards during a
 * playback. Starting either mode replaces the recording held before.
 */
#include "engine/io/Replay.h"

#include "engine/core/Random.h"
#include "engine/io/EventFocus.h"
#include "engine/io/EventGamepad.h"
#include "engine/io/EventKeyboard.h"
#include "engine/io/EventMouse.h"

#include <algorithm>
#include <cctype>

namespace ks {

Replay& Replay::getInstance() {
    static Replay replay;
    return replay;
}

void Replay::startRecording(int loop_step, const std::string& engine_version) {
    m_recording = InputRecording();
    m_recording.engine_version = engine_version;
    m_recording.random_state = getRandomState();
    m_first_step = loop_step;
    m_mode = RECORDING;
}

const InputRecording& Replay::stopRecording(int loop_step) {
    // The length is set only when a recording was running, so a call after a playback leaves its
    // length alone. Started at step 100 and stopped at 160, it holds 60 steps, numbered 0 to 59.
    if (m_mode == RECORDING)
        m_recording.steps = std::max(0, loop_step - m_first_step);
    m_mode = OFF;
    return m_recording;
}

void Replay::startPlayback(const InputRecording& recording, int loop_step, bool ends_loop) {
    m_recording = recording;
    m_ends_loop = ends_loop;
    m_first_step = loop_step;
    m_next_input = 0;
    m_next_fact = 0;
    m_matched_facts = 0;
    m_difference.clear();
    m_difference_step = -1;
    // The generator gets the state saved by startRecording, so random draws from here on repeat
    // those of the recording.
    seedRandom(recording.random_state);
    m_mode = PLAYING;
}

void Replay::noteInput(const Event& event, int loop_step) {
    // During playback nothing is added, so replayed inputs that pass through here do not grow the
    // list being read.
    if (m_mode != RECORDING)
        return;
    RecordedInput input;
    input.step = loop_step - m_first_step;
    if (const auto* p_keyboard = event.as<EventKeyboard>()) {
        input.kind = RecordedInput::KEYBOARD;
        input.action = p_keyboard->getKeyboardAction();
        input.code = static_cast<int>(p_keyboard->getKey());
    } else if (const auto* p_mouse = event.as<EventMouse>()) {
        input.kind = RecordedInput::MOUSE;
        input.action = p_mouse->getMouseAction();
        input.code = static_cast<int>(p_mouse->getMouseButton());
        input.x = p_mouse->getMousePosition().getX();
        input.y = p_mouse->getMousePosition().getY();
    } else if (const auto* p_focus = event.as<EventFocus>()) {
        input.kind = RecordedInput::FOCUS;
        input.action = p_focus->hasFocus() ? 1 : 0;
    } else if (const auto* p_gamepad = event.as<EventGamepad>()) {
        input.kind = RecordedInput::GAMEPAD;
        input.action = p_gamepad->getGamepadAction();
        input.code = p_gamepad->getPad();
        input.control = p_gamepad->getControl();
    } else {
        // Other event types are left out of the recording.
        return;
    }
    m_recording.inputs.push_back(input);
}

void Replay::noteClose(int loop_step) {
    if (m_mode != RECORDING)
        return;
    RecordedInput input;
    input.step = loop_step - m_first_step;
    input.kind = RecordedInput::CLOSE;
    m_recording.inputs.push_back(input);
}

void Replay::noteFact(const std::string& key, const std::string& value, int loop_step) {
    // Keys and values are single words in the file.
    auto word = [](std::string text) {
        // A value "two words" becomes "two_words", and an empty one becomes "-", so each still
        // takes up one word.
        std::replace_if(
            text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; }, '_');
        return text.empty() ? std::string("-") : text;
    };
    const RecordedFact fact{loop_step - m_first_step, word(key), word(value)};
    if (m_mode == RECORDING)
        m_recording.facts.push_back(fact);
    // Comparison ends at the first difference, since one missing or extra fact would shift all
    // later pairs.
    if (m_mode != PLAYING || !m_difference.empty())
        return;
    if (m_next_fact >= m_recording.facts.size()) {
        differ(fact.step, "the game noted " + key + " " + fact.value + ", which the recording does not have");
        return;
    }
    // Facts are paired by position, not looked up by key, so their order matters as well.
    const RecordedFact& expected = m_recording.facts[m_next_fact++];
    if (expected == fact) {
        ++m_matched_facts;
        return;
    }
    differ(expected.step, "recorded " + expected.key + " " + expected.value + " at step " +
                              std::to_string(expected.step) + ", played back " + fact.key + " " + fact.value +
                              " at step " + std::to_string(fact.step));
}

// Relies on inputs being sorted by step. With steps 0, 2, 2, 5 and the cursor at 0, asking for
// step 2 skips one entry, returns entries 1 and 2 and leaves the cursor at 3. A second call for
// the same step gets an empty range. The pointers lead into m_recording and last until it is
// replaced.
void Replay::inputsOf(int loop_step, const RecordedInput*& first, const RecordedInput*& last) {
    const int step = loop_step - m_first_step;
    const std::vector<RecordedInput>& inputs = m_recording.inputs;
    while (m_next_input < inputs.size() && inputs[m_next_input].step < step)
        ++m_next_input;
    std::size_t end = m_next_input;
    while (end < inputs.size() && inputs[end].step == step)
        ++end;
    first = inputs.data() + m_next_input;
    last = inputs.data() + end;
    m_next_input = end;
}

// A recording of 60 steps begun at step 100 is done from step 160 on.
bool Replay::isPlaybackDone(int loop_step) const { return loop_step - m_first_step >= m_recording.steps; }

void Replay::differ(int step, const std::string& what) {
    // A non-empty text is also the mark that a difference was found, so it must never be empty.
    m_difference = what;
    m_difference_step = step;
}

} // namespace ks
