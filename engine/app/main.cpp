#include "engine/app/DataFolder.h"
#include "engine/app/GameManager.h"
#include "engine/app/GameSetUp.h"
#include "engine/app/ReplaySession.h"
#include "engine/core/LogManager.h"
#include "engine/core/PlatformDirectory.h"

#include <cstdio>
#include <string>

// The name of the game's installed data and state folders; a game that does
// not define it goes by the name of its program file.
#ifndef KESTRUNE_GAME_NAME
#define KESTRUNE_GAME_NAME ""
#endif

// Without options the program exits with status 0 whatever happens;
// problems are reported in the log (or on standard error). The replay
// options (--record, --replay, --verify FILE) add their own statuses; any
// other argument is ignored. An installed game started from a folder
// without a settings file takes its data from where it was installed, and
// exits with status 1 when it cannot enter that folder.
int main(int argc, char** argv) {
    ks::ReplaySession replay;
    std::string error;
    if (replay.parse(argc, argv, error) != 0) {
        std::fprintf(stderr, "%s: %s\n", argc > 0 ? argv[0] : "kestrune", error.c_str());
        return 2;
    }
    const ks::DataFolder data_folder(KESTRUNE_GAME_NAME);
    if (data_folder.shouldEnter()) {
        replay.anchorFiles();
        if (data_folder.enter() != 0)
            return 1;
    }
    replay.prepare();
    ks::LogManager& log_manager = ks::LogManager::getInstance();
    ks::GameManager& game_manager = ks::GameManager::getInstance();
    log_manager.setLogLevel(1);
    int status = 0;
    if (game_manager.startUp() != 0) {
        log_manager.writeLog("Working directory: %s", ks::platform::workingDirectory().c_str());
        log_manager.writeLog("Error starting game manager!");
    } else if ((status = replay.begin()) == 0) {
        log_manager.setFlush(true);
        gameSetUp();
        game_manager.run();
        status = replay.finish();
    }
    game_manager.shutDown();
    return status;
}
