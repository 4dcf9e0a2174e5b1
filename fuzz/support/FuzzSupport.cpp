/*
 * Prepares the process-wide state the fuzz targets share: a discarded log, a trace level chosen
 * anew for each input, and one scratch file per process. A broken expectation ends in abort()
 * after its message has gone to stderr.
 */
#include "fuzz/support/FuzzSupport.h"

#include "engine/core/LogManager.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace ksfuzz {

namespace {

// Above every trace level the engine writes at.
constexpr int LOUDEST_LOG_LEVEL = 100;
constexpr int INPUTS_PER_TRACED_INPUT = 64;

// A file in the temporary folder that is removed when the process ends.
struct ScratchFile {
    // The process id in the name keeps fuzzers running side by side from overwriting each other's
    // file.
    ScratchFile()
        : name((std::filesystem::temp_directory_path() / ("kestrune-fuzz-" + std::to_string(getpid()))).string()) {}
    ~ScratchFile() { std::remove(name.c_str()); }
    const std::string name;
};

} // namespace

void startQuietLog() {
    // The final 1 replaces any value inherited from the shell.
    setenv("KESTRUNE_LOG", "/dev/null", 1);
    ks::LogManager& log = ks::LogManager::getInstance();
    if (log.isStarted())
        return;
    if (log.startUp() != 0)
        fail("the log cannot be opened on /dev/null");
}

void beginInput() {
    static int inputs = 0;
    // The count is tested before it goes up, so inputs 0, 64 and 128 are traced.
    const bool traced = inputs++ % INPUTS_PER_TRACED_INPUT == 0;
    ks::LogManager::getInstance().setLogLevel(traced ? LOUDEST_LOG_LEVEL : 1);
}

void endTrace() { ks::LogManager::getInstance().setLogLevel(1); }

const std::string& writeScratchFile(const std::uint8_t* data, std::size_t size) {
    // Static, so the returned name stays valid between calls, while each call replaces the file's
    // contents.
    static const ScratchFile scratch;
    const std::string& name = scratch.name;
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!file)
        fail("cannot write the scratch file");
    return name;
}

void fail(const char* what) {
    std::fprintf(stderr, "kestrune fuzzer: %s\n", what);
    std::abort();
}

} // namespace ksfuzz
