#pragma once

#include "tests/support/Recording.h"
#include "tests/support/TestEnvironment.h"

#include <filesystem>

namespace kstest {

// Chooses OpenAL Soft's wave-file driver for this process: what would be
// heard is written as mono 16-bit samples to a file in the test's folder.
// It must be made before the process's first audio object. The device, and
// so the file, is closed with the last audio object; the samples mixed so
// far can be read at any time.
class WaveDriver {
public:
    explicit WaveDriver(const TestEnvironment& env);

    // What the file holds now.
    Recording recording() const;
    // Writes the recording as a complete WAV file named name.wav into the
    // folder named by KESTRUNE_RECORDING_DIR, when that is set, so that a
    // person can listen to it or measure it with sox.
    static void keep(const Recording& recording, const std::string& name);
    const std::filesystem::path& file() const { return m_file; }

private:
    std::filesystem::path m_file;
};

} // namespace kstest
