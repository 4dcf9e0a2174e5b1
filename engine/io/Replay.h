#pragma once

#include "engine/io/InputRecording.h"

#include <string>

namespace ks {

class Event;

/// Records what the input manager hands the game, or plays such a recording
/// back in place of the window's input. Any game gets this without code of
/// its own; a game may add facts of its own (its score at the end of a game,
/// a checksum of the world) which a playback then checks.
///
/// Steps are counted from the step at which recording or playback began, so
/// that what happened at the step of a recording happens at the same step of
/// its playback.
class Replay {
public:
    /// What the replay is doing.
    enum Mode { OFF, RECORDING, PLAYING };

    /// The one instance.
    static Replay& getInstance();
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    /// Starts recording at the given loop step, noting the random generator's
    /// state as it is now.
    void startRecording(int loop_step, const std::string& engine_version);
    /// Stops recording; the recording holds the steps from its start up to
    /// (not including) the given loop step.
    const InputRecording& stopRecording(int loop_step);
    /// Plays the recording back from the given loop step: the random
    /// generator takes the recorded state now. At the end of the recording
    /// (or at its first difference) the game loop ends too, or, without
    /// ends_loop, the window's input takes over again.
    void startPlayback(const InputRecording& recording, int loop_step, bool ends_loop = true);
    /// Whether the end of the playback ends the game loop.
    bool endsLoop() const { return m_ends_loop; }
    /// Stops recording or playing back, keeping the recording.
    void stop() { m_mode = OFF; }

    /// Whether it records, plays back, or neither.
    Mode getMode() const { return m_mode; }
    /// The recording made, or the one played back.
    const InputRecording& getRecording() const { return m_recording; }

    /// Called by the input manager for everything it hands the game.
    void noteInput(const Event& event, int loop_step);
    /// Called by the input manager for the window's close request.
    void noteClose(int loop_step);

    /// Notes a fact of the game at this step: recorded while recording,
    /// compared with the recording while playing back (the first difference
    /// is kept). Keys are single words; blanks in values become '_'.
    void noteFact(const std::string& key, const std::string& value, int loop_step);

    /// While playing back: the recorded inputs of the loop step, in order, as
    /// a range of the recording's inputs [first, last).
    void inputsOf(int loop_step, const RecordedInput*& first, const RecordedInput*& last);
    /// Whether the playback has run through every recorded step.
    bool isPlaybackDone(int loop_step) const;

    /// The first way in which the playback differed from the recording, or
    /// empty; and the recording's step at which it did.
    const std::string& getDifference() const { return m_difference; }
    /// The recording's step of the first difference; -1 when there is none.
    int getDifferenceStep() const { return m_difference_step; }
    /// The number of recorded facts that the playback has matched.
    int getMatchedFacts() const { return m_matched_facts; }

private:
    Replay() = default;

    void differ(int step, const std::string& what);

    Mode m_mode = OFF;
    InputRecording m_recording;
    int m_first_step = 0;
    bool m_ends_loop = true;
    std::size_t m_next_input = 0;
    std::size_t m_next_fact = 0;
    int m_matched_facts = 0;
    std::string m_difference;
    int m_difference_step = -1;
};

} // namespace ks
