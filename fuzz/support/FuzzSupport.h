#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the fuzzers share: a log that runs every trace line but keeps nothing,
// a scratch file for readers that take a file name, and a way to stop on a
// broken promise of the engine that is not a crash by itself.
namespace ksfuzz {

// Starts the engine's log, writing to /dev/null.
void startQuietLog();

// Called at the start of every input: the first input, and every sixty-fourth
// after it, runs with the log at its highest trace level, so that every log
// line the fuzzed code reaches is formatted with its real arguments and a
// bad format or argument shows up under the sanitizers. The others run at
// level 1, since the traces cost far more than the code they trace. A
// crashing input run on its own is always a first input, traces included.
void beginInput();

// Lowers the log to level 1 for the rest of the input: for work on what the
// engine itself made of the input rather than on the input, whose trace
// lines would only repeat those of reading such text as an input.
void endTrace();

// Writes the bytes to this process's scratch file and returns its name.
const std::string& writeScratchFile(const std::uint8_t* data, std::size_t size);

// The bytes as text, every byte kept (zero bytes included).
inline std::string asText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Reports a broken promise of the engine and aborts, so that libFuzzer keeps
// the input as a crash.
[[noreturn]] void fail(const char* what);

// Aborts with the message unless the condition holds.
inline void check(bool condition, const char* what) {
    if (!condition)
        fail(what);
}

} // namespace ksfuzz
