/*
 * Carries the replay and capture options through a run of the program. The calls follow the
 * program's course: anchorFiles() before a change of directory, prepare() before the engine
 * starts, begin() once it has started and finish() after the loop but before shutdown. The
 * recording itself and the comparison of facts live in the shared Replay object, from which
 * finish() saves the file or verdict() reads the result.
 */
#include "engine/app/ReplaySession.h"

#include "engine/app/DataFolder.h"
#include "engine/app/GameManager.h"
#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/io/Replay.h"
#include "engine/presentation/DisplayManager.h"

#include <cstdio>

namespace ks {

ReplaySession::ReplaySession(const ProgramOptions& options)
    : m_mode(options.getReplayMode()), m_file(options.getReplayFile()), m_capture_step(options.getCaptureStep()),
      m_capture_file(options.getCaptureFile()) {}

void ReplaySession::anchorFiles() {
    m_file = DataFolder::anchored(m_file);
    m_capture_file = DataFolder::anchored(m_capture_file);
}

void ReplaySession::prepare() {
    if (m_mode != ProgramOptions::VERIFY)
        return;
    Config::getInstance().setOverrides("headless:true,");
    // The game keeps a pointer to this session's own timer, so the session must outlive the loop.
    GameManager::getInstance().setLoopTimer(&m_unpaced_timer);
}

int ReplaySession::begin() {
    // Capturing does not depend on the replay mode; it works in a plain run as well.
    if (!m_capture_file.empty())
        DisplayManager::getInstance().captureFrame(m_capture_step, m_capture_file);
    Replay& replay = Replay::getInstance();
    if (m_mode == ProgramOptions::RECORD)
        replay.startRecording(0, GameManager::getVersion());
    if (m_mode != ProgramOptions::REPLAY && m_mode != ProgramOptions::VERIFY)
        return 0;
    InputRecording recording;
    std::string error;
    if (recording.load(m_file, error) != 0) {
        std::fprintf(stderr, "replay '%s': %s\n", m_file.c_str(), error.c_str());
        LogManager::getInstance().writeLog("ReplaySession::begin(): Error! replay '%s': %s", m_file.c_str(),
                                           error.c_str());
        return 2;
    }
    replay.startPlayback(recording, 0);
    LogManager::getInstance().writeLog(1, "ReplaySession::begin(): playing back '%s' (%d steps)", m_file.c_str(),
                                       recording.steps);
    return 0;
}

int ReplaySession::finish() {
    Replay& replay = Replay::getInstance();
    const int steps = GameManager::getInstance().getStepCount();
    if (m_mode == ProgramOptions::RECORD) {
        std::string error;
        if (replay.stopRecording(steps).save(m_file, error) != 0) {
            std::fprintf(stderr, "replay '%s': %s\n", m_file.c_str(), error.c_str());
            return 2;
        }
        LogManager::getInstance().writeLog(1, "ReplaySession::finish(): recorded %d steps into '%s'", steps,
                                           m_file.c_str());
        return 0;
    }
    if (m_mode != ProgramOptions::VERIFY && m_mode != ProgramOptions::REPLAY)
        return 0;
    replay.stop();
    // A plain replay ends with status 0 however it went; only a verification is judged.
    return m_mode == ProgramOptions::VERIFY ? verdict() : 0;
}

// Reports the first cause found, in this order: a difference noted during playback, a different
// number of steps, then recorded facts that never came.
int ReplaySession::verdict() const {
    const Replay& replay = Replay::getInstance();
    const InputRecording& recording = replay.getRecording();
    const int steps = GameManager::getInstance().getStepCount();
    std::string difference = replay.getDifference();
    int step = replay.getDifferenceStep();
    if (difference.empty() && steps != recording.steps) {
        difference = "the recording ends after step " + std::to_string(recording.steps) +
                     ", the played-back game after step " + std::to_string(steps);
        // The shorter run marks where they part: 500 recorded steps against 480 played gives step
        // 480.
        step = std::min(steps, recording.steps);
    }
    if (difference.empty() && replay.getMatchedFacts() != static_cast<int>(recording.facts.size())) {
        // The number of matched facts is also the index of the first unmatched one: with 9 of 12
        // matched, facts[9] is the tenth.
        const RecordedFact& missing = recording.facts[replay.getMatchedFacts()];
        difference = "the game did not note " + missing.key + " " + missing.value;
        step = missing.step;
    }
    if (!difference.empty()) {
        std::printf("Replay '%s' differs at step %d: %s\n", m_file.c_str(), step, difference.c_str());
        return 1;
    }
    std::printf("Replay '%s' verified: %d steps, %d facts as recorded\n", m_file.c_str(), steps,
                replay.getMatchedFacts());
    return 0;
}

} // namespace ks
