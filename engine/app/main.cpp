#include "engine/app/GameManager.h"
#include "engine/app/GameSetUp.h"
#include "engine/app/ReplaySession.h"
#include "engine/core/LogManager.h"
#include "engine/core/PlatformDirectory.h"

#include <cstdio>
#include <string>

// Without options the program exits with status 0 whatever happens;
// problems are reported in the log (or on standard error). The replay
// options (--record, --replay, --verify FILE) add their own statuses; any
// other argument is ignored.
int main(int argc, char** argv) {
    ks::ReplaySession replay;
    std::string error;
    if (replay.parse(argc, argv, error) != 0) {
        std::fprintf(stderr, "%s: %s\n", argc > 0 ? argv[0] : "kestrune", error.c_str());
        return 2;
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
