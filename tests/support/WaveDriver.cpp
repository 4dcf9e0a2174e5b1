/*
 * Points OpenAL Soft at a generated configuration that makes it write the mix to a file, and
 * parses that file back into samples. The environment has to be in place before the library reads
 * its configuration. A Recording can also be written out again under a new header whose sizes come
 * from its samples.
 */
#include "tests/support/WaveDriver.h"

#include <cstdlib>
#include <cstring>

namespace kstest {

WaveDriver::WaveDriver(const TestEnvironment& env) : m_file(env.dir() / "heard.wav") {
    const std::filesystem::path config = env.dir() / "alsoft.conf";
    writeFile(config,
              "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\n[wave]\nfile=" + m_file.string() + "\n");
    // ALSOFT_DRIVERS would override the drivers line of the file.
    unsetenv("ALSOFT_DRIVERS");
    setenv("ALSOFT_CONF", config.c_str(), 1);
}

Recording WaveDriver::recording() const {
    Recording recording;
    const std::string bytes = readFile(m_file);
    // RIFF header, then chunks; the data chunk runs to the end of the file.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        std::uint32_t size = 0;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        // The rate sits 4 bytes into the chunk's body, after the format tag and the channel count,
        // so 8 + 4 = 12 from the chunk's start.
        if (id == "fmt ")
            std::memcpy(&recording.rate, bytes.data() + at + 12, 4);
        if (id == "data") {
            // The size comes from the bytes present, not from the chunk header, which may not be
            // final while the device is open. An odd last byte is dropped: 7 bytes give 3 samples.
            recording.samples.resize((bytes.size() - at - 8) / 2);
            std::memcpy(recording.samples.data(), bytes.data() + at + 8, recording.samples.size() * 2);
            break;
        }
        at += 8 + size;
    }
    return recording;
}

void WaveDriver::keep(const Recording& recording, const std::string& name) {
    const char* folder = std::getenv("KESTRUNE_RECORDING_DIR");
    if (!folder || !*folder)
        return;
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(recording.samples.size() * 2);
    const std::uint32_t rate = static_cast<std::uint32_t>(recording.rate);
    std::string wav = "RIFF";
    const auto put = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wav += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    // 36 counts what follows this field before the samples: 4 for WAVE, 24 for the format chunk
    // and 8 for the data chunk's header.
    put(36 + data_bytes, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(data_bytes, 4);
    wav.append(reinterpret_cast<const char*>(recording.samples.data()), data_bytes);
    writeFile(std::filesystem::path(folder) / (name + ".wav"), wav);
}

} // namespace kstest
