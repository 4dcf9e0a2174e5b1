#include "engine/app/GameManager.h"
#include "engine/app/GameSetUp.h"
#include "engine/core/LogManager.h"
#include "engine/core/PlatformDirectory.h"

// The program ignores its command line and always exits with status 0;
// problems are reported in the log (or on standard error).
int main(int, char**) {
    ks::LogManager& log_manager = ks::LogManager::getInstance();
    ks::GameManager& game_manager = ks::GameManager::getInstance();
    log_manager.setLogLevel(1);
    if (game_manager.startUp() != 0) {
        log_manager.writeLog("Working directory: %s", ks::platform::workingDirectory().c_str());
        log_manager.writeLog("Error starting game manager!");
    } else {
        log_manager.setFlush(true);
        gameSetUp();
        game_manager.run();
    }
    game_manager.shutDown();
    return 0;
}
