// The check the web page makes before it reports a sound loaded, against
// what the desktop's decoder does with the same file: for each case, the
// check's verdict, the desktop's load and the expected answer agree. The
// damaged files are the fixtures with one field changed.
#include "engine/presentation/SoundFileCheck.h"
#include "engine/presentation/Sound.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

std::string fixture(const char* name) {
    return kstest::readFile(kstest::sourceDir() / "tests/presentation/fixtures/audio" / name);
}

std::string changed(std::string bytes, std::size_t at, const std::string& with) {
    return bytes.replace(at, with.size(), with);
}

TEST(SoundFileCheckTest, RefusesWhatTheDesktopDecoderRefuses) {
    const kstest::TestEnvironment env;
    const std::string wav = fixture("tone.wav");
    const std::string ogg = fixture("tone.ogg");
    const struct {
        const char* name;
        std::string bytes;
        bool decodable;
    } cases[] = {
        {"tone.wav", wav, true},
        {"steady.wav", fixture("steady.wav"), true},
        {"tone.ogg", ogg, true},
        {"tone.flac", fixture("tone.flac"), true},
        {"not-audio.wav", fixture("not-audio.wav"), false},
        {"empty.wav", "", false},
        {"no data chunk.wav", wav.substr(0, 36), false},
        {"float samples.wav", changed(wav, 20, std::string("\3\0", 2)), false},
        {"12-bit samples.wav", changed(wav, 34, std::string("\14\0", 2)), false},
        {"not WAVE.wav", changed(wav, 8, "AVI "), false},
        {"not Vorbis.ogg", changed(ogg, 29, "theora"), false},
        {"not FLAC.flac", changed(fixture("tone.flac"), 0, "fLaX"), false},
    };
    for (const auto& c : cases) {
        const std::string file = (env.dir() / c.name).string();
        kstest::writeFile(file, c.bytes);
        ks::Sound desktop;
        EXPECT_EQ(desktop.load(file) == 0, c.decodable) << c.name << ": the desktop's decoder";
        EXPECT_EQ(ks::isDecodableSoundFile(file), c.decodable) << c.name;
    }
    EXPECT_FALSE(ks::isDecodableSoundFile((env.dir() / "no-such-file.wav").string()));
}

} // namespace
