#include "engine/app/RunGame.h"

#include "engine/app/DataFolder.h"
#include "engine/app/GameManager.h"
#include "engine/app/ProgramOptions.h"
#include "engine/app/ReplaySession.h"
#include "engine/core/LogManager.h"
#include "engine/core/PlatformDirectory.h"
#ifdef __EMSCRIPTEN__
#include "engine/app/PageLoop.h"
#endif

#include <cstdio>
#include <memory>

namespace ks {

namespace {

// The program's name as the user typed it, without its folder.
std::string programName(int argc, const char* const* argv) {
    const std::string path = argc > 0 && argv[0] && argv[0][0] != '\0' ? argv[0] : "kestrune";
    return path.substr(path.find_last_of('/') + 1);
}

} // namespace

int runGame(int argc, const char* const* argv, void (*set_up)(), const std::string& game_name) {
    const std::string program = programName(argc, argv);
    ProgramOptions options;
    std::string error;
    if (options.parse(argc, argv, error) != 0) {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), error.c_str(), ProgramOptions::usage(program).c_str());
        return 2;
    }
    if (options.wantsHelp()) {
        std::fputs(ProgramOptions::usage(program).c_str(), stdout);
        return 0;
    }
    auto replay = std::make_unique<ReplaySession>(options);
    const DataFolder data_folder(game_name);
    if (data_folder.shouldEnter()) {
        replay->anchorFiles();
        if (data_folder.enter() != 0)
            return 1;
    }
    replay->prepare();
    LogManager& log_manager = LogManager::getInstance();
    GameManager& game_manager = GameManager::getInstance();
    log_manager.setLogLevel(1);
    if (game_manager.startUp() != 0) {
        log_manager.writeLog("Working directory: %s", platform::workingDirectory().c_str());
        log_manager.writeLog("Error starting game manager!");
        const std::string failure = game_manager.getStartUpFailure();
        game_manager.shutDown();
        // Last, below whatever the log wrote there once it was closed.
        std::fprintf(stderr, "%s: %s\n", program.c_str(), failure.c_str());
        return 1;
    }
    int status = replay->begin();
    if (status == 0) {
        log_manager.setFlush(true);
        set_up();
#ifdef __EMSCRIPTEN__
        // A page must not block: its frame callback runs the loop, and the
        // engine shuts down when the game is over.
        PageLoop::start([session = std::shared_ptr<ReplaySession>(std::move(replay))] { return session->finish(); });
        return 0;
#endif
        game_manager.run();
        status = replay->finish();
    }
    game_manager.shutDown();
    return status;
}

} // namespace ks
