/*
 * Uses the engine's one Replay object in turn to record the latest game and to play it back, and
 * keeps off it while the program records or plays a session of its own. titleShown() starts a
 * recording, gameEnded() stops and saves it, play() loads it and starts the playback, and the next
 * titleShown() gives the player's keys back. Replay's mode does not tell whose recording or
 * playback is under way, so the flags below are read along with it.
 */
#include "game/LastGameReplay.h"

#include "engine/app/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/io/Replay.h"
#include "game/RecordedBindings.h"

#include <filesystem>
#include <utility>

namespace shooter {

namespace {

// Whether the recording under way is this class's own.
bool g_recording = false;
// Whether the playback under way is this class's own.
bool g_playing = false;
// Whether the keys of the last game's recording are bound, in the player's
// place, since its playback started.
bool g_recorded_keys_bound = false;

// The fact a recording starts with when the title's difficulty is not Normal.
const char* const DIFFICULTY_FACT = "difficulty";

// The difficulty a recording starts with.
Difficulty difficultyAtStart(const ks::InputRecording& recording) {
    // Normal stands when no fact of step 0 names a level, which is how noteDifficulty() leaves a
    // recording made at Normal. Facts of later steps do not count.
    Difficulty difficulty = Difficulty::NORMAL;
    for (const ks::RecordedFact& fact : recording.facts)
        if (fact.step == 0 && fact.key == DIFFICULTY_FACT && difficultyNamed(fact.value.c_str(), difficulty))
            break;
    return difficulty;
}

void noteDifficulty(Difficulty difficulty, int step) {
    if (difficulty != Difficulty::NORMAL)
        ks::Replay::getInstance().noteFact(DIFFICULTY_FACT, nameOf(difficulty), step);
}

} // namespace

std::string LastGameReplay::fileName() {
    const std::filesystem::path log = ks::LogManager::fileName();
    return (log.parent_path() / "kestrune-last-game.replay").string();
}

bool LastGameReplay::exists() { return std::filesystem::is_regular_file(fileName()); }

void LastGameReplay::titleShown(int first_step, Difficulty difficulty, const PlayerOptions& options) {
    // Done before the test of the mode, so the player gets the keys back even when no recording
    // starts, and before note() below, so that a new recording takes the player's keys and not
    // those of the old one.
    if (g_recorded_keys_bound) {
        g_recorded_keys_bound = false;
        RecordedBindings::release();
        options.apply();
    }
    ks::Replay& replay = ks::Replay::getInstance();
    // A recording of this class's own does not stop the call: it is started again, from this
    // showing of the title.
    if (replay.getMode() != ks::Replay::OFF && !g_recording)
        return;
    replay.startRecording(first_step, ks::GameManager::getVersion());
    g_recording = true;
    noteDifficulty(difficulty, first_step);
    RecordedBindings::note(first_step);
}

void LastGameReplay::gameEnded(int loop_step) {
    if (!g_recording)
        return;
    // With the flag down, a second call for the same game returns above and does not write the
    // file again.
    g_recording = false;
    std::string error;
    // The recording takes in the step that ended the game.
    const ks::InputRecording& recording = ks::Replay::getInstance().stopRecording(loop_step + 1);
    if (recording.save(fileName(), error) != 0)
        ks::LogManager::getInstance().writeLog("LastGameReplay::gameEnded(): Warning! %s", error.c_str());
}

int LastGameReplay::play(int first_step, Difficulty& difficulty, std::string& why_not) {
    ks::LogManager& log = ks::LogManager::getInstance();
    const ks::Replay::Mode mode = ks::Replay::getInstance().getMode();
    // The title's own recording may give way to a playback; one that the program makes or plays
    // may not.
    if (mode != ks::Replay::OFF && !g_recording) {
        why_not = mode == ks::Replay::RECORDING ? "no replay while this session is recorded (--record)"
                                                : "no replay while a replay plays";
        log.writeLog("LastGameReplay::play(): No replay of the last game: %s.", why_not.c_str());
        return -1;
    }
    if (!exists()) {
        why_not = "no last game to replay yet";
        log.writeLog("LastGameReplay::play(): No replay of the last game: none was kept.");
        return -1;
    }
    ks::InputRecording recording;
    std::string error;
    if (recording.load(fileName(), error) != 0) {
        why_not = "the last game's replay cannot be read";
        log.writeLog("LastGameReplay::play(): No replay of the last game: %s", error.c_str());
        return -1;
    }
    // The state changes from here on. The failures above return with the title's recording still
    // running and its flag set, so the next game is still kept.
    g_recording = false;
    g_playing = true;
    difficulty = difficultyAtStart(recording);
    ks::Replay::getInstance().startPlayback(recording, first_step, false);
    noteDifficulty(difficulty, first_step);
    RecordedBindings::play(first_step);
    // Outlives the playback: neither its end nor stop() clears this flag, and the recorded keys
    // stay bound until the title shows again.
    g_recorded_keys_bound = true;
    ks::LogManager::getInstance().writeLog("LastGameReplay::play(): Playing back the last game (%d steps).",
                                           recording.steps);
    return 0;
}

Difficulty LastGameReplay::programStarts(int loop_step, PlayerOptions& options) {
    const ks::Replay& replay = ks::Replay::getInstance();
    if (replay.getMode() == ks::Replay::RECORDING)
        RecordedBindings::note(loop_step);
    // A session being recorded has had its keys noted above and starts at Normal like an ordinary
    // run.
    if (replay.getMode() != ks::Replay::PLAYING)
        return Difficulty::NORMAL;
    const Difficulty difficulty = difficultyAtStart(replay.getRecording());
    noteDifficulty(difficulty, loop_step);
    // Cleared first, so that an action the recording does not name keeps none of the player's own
    // bindings.
    options.clearBindings();
    for (auto& [action, controls] : RecordedBindings::of(replay.getRecording()))
        options.bind(action, std::move(controls));
    // g_recorded_keys_bound is not set here: the options themselves now hold the recorded keys, so
    // titleShown() has no others to bring back.
    RecordedBindings::play(loop_step);
    return difficulty;
}

// g_playing stays true when a playback runs to its end by itself, so the mode has to agree.
bool LastGameReplay::isPlaying() { return g_playing && ks::Replay::getInstance().getMode() == ks::Replay::PLAYING; }

void LastGameReplay::stop() {
    if (!isPlaying())
        return;
    g_playing = false;
    ks::Replay::getInstance().stop();
    ks::LogManager::getInstance().writeLog("LastGameReplay::stop(): Playback of the last game stopped.");
}

} // namespace shooter
