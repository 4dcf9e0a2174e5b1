/*
 * Prepares the environment variables a tool runs with and then starts the engine. The order
 * matters: the variables are set before the first use of the log and game managers here, and
 * flushing is turned on once startup has succeeded.
 */
#include "tools/support/ToolEngine.h"

#include "engine/app/GameManager.h"
#include "engine/core/LogManager.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

void prepareEnvironment(const std::string& tool, bool headless) {
    const std::filesystem::path scratch = std::filesystem::temp_directory_path();
    // A value the caller has already set is kept, whereas a headless run replaces KESTRUNE_CONFIG
    // regardless.
    if (!std::getenv("KESTRUNE_LOG"))
        setenv("KESTRUNE_LOG", (scratch / (tool + ".log")).c_str(), 1);
    // A file no game fills, so that every run draws the same empty table.
    if (!std::getenv("KESTRUNE_SCORES"))
        setenv("KESTRUNE_SCORES", (scratch / (tool + "-scores.txt")).c_str(), 1);
    if (headless) {
        const std::filesystem::path config = scratch / (tool + "-headless.txt");
        // The temporary stream closes at the end of this statement, so the text is written out
        // before startup.
        std::ofstream(config) << "headless:true,\n";
        setenv("KESTRUNE_CONFIG", config.c_str(), 1);
    }
}

} // namespace

int startToolEngine(const std::string& tool, bool headless) {
    prepareEnvironment(tool, headless);
    ks::LogManager& log = ks::LogManager::getInstance();
    ks::GameManager& game = ks::GameManager::getInstance();
    log.setLogLevel(1);
    if (game.startUp() != 0) {
        std::fprintf(stderr, "the engine did not start; see the log\n");
        game.shutDown();
        return -1;
    }
    log.setFlush(true);
    return 0;
}
