#include "game/LastGameReplay.h"

#include "engine/app/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/io/Replay.h"

#include <filesystem>

namespace {

// Whether the recording under way is this class's own.
bool g_recording = false;

} // namespace

std::string LastGameReplay::fileName() {
    const std::filesystem::path log = ks::LogManager::fileName();
    return (log.parent_path() / "kestrune-last-game.replay").string();
}

void LastGameReplay::titleShown(int first_step) {
    ks::Replay& replay = ks::Replay::getInstance();
    if (replay.getMode() != ks::Replay::OFF && !g_recording)
        return;
    replay.startRecording(first_step, ks::GameManager::getVersion());
    g_recording = true;
}

void LastGameReplay::gameEnded(int loop_step) {
    if (!g_recording)
        return;
    g_recording = false;
    std::string error;
    // The recording takes in the step that ended the game.
    const ks::InputRecording& recording = ks::Replay::getInstance().stopRecording(loop_step + 1);
    if (recording.save(fileName(), error) != 0)
        ks::LogManager::getInstance().writeLog("LastGameReplay::gameEnded(): Warning! %s", error.c_str());
}

int LastGameReplay::play(int first_step) {
    if (ks::Replay::getInstance().getMode() != ks::Replay::OFF && !g_recording)
        return -1;
    ks::InputRecording recording;
    std::string error;
    if (recording.load(fileName(), error) != 0) {
        ks::LogManager::getInstance().writeLog("LastGameReplay::play(): No replay of the last game: %s", error.c_str());
        return -1;
    }
    g_recording = false;
    ks::Replay::getInstance().startPlayback(recording, first_step, false);
    ks::LogManager::getInstance().writeLog("LastGameReplay::play(): Playing back the last game (%d steps).",
                                           recording.steps);
    return 0;
}
