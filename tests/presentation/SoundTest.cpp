// Sound effects and music as a listener gets them. OpenAL Soft's wave-file
// driver stands in for a sound card: what would be heard is written to a WAV
// file, which the tests read back once every audio object is gone (the
// device, and so the file, is closed with the last of them). Each test runs in
// its own process, so each chooses the driver before its first audio object.
#include "engine/presentation/Sound.h"
#include "engine/core/LogManager.h"
#include "engine/presentation/Music.h"
#include "engine/presentation/ResourceManager.h"

#include "tests/support/LogMessages.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WaveDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::string audioFixture(const char* name) {
    return (kstest::sourceDir() / "tests/presentation/fixtures/audio" / name).string();
}

using kstest::Recording;
using kstest::WaveDriver;

TEST(SoundTest, WavFilePlaysOnceWhenNotLooping) {
    kstest::TestEnvironment env;
    WaveDriver driver(env);
    {
        ks::Sound sound;
        ASSERT_EQ(sound.load(audioFixture("tone.wav")), 0);
        sound.play(false);
        std::this_thread::sleep_for(600ms);
    }
    const Recording heard = driver.recording();
    ASSERT_GT(heard.rate, 0);
    // The 0.25 second tone at half of full scale, once.
    EXPECT_NEAR(heard.loudSeconds(), 0.25, 0.06);
    EXPECT_NEAR(heard.peak(), 16384, 1600);
}

TEST(SoundTest, PlayingAgainRestartsTheOneVoice) {
    kstest::TestEnvironment env;
    WaveDriver driver(env);
    {
        // Half a second at a steady quarter of full scale: two voices at
        // once would add up to half of full scale.
        ks::Sound sound;
        ASSERT_EQ(sound.load(audioFixture("steady.wav")), 0);
        sound.play(false);
        std::this_thread::sleep_for(800ms);
        sound.play(false);
        std::this_thread::sleep_for(250ms);
        sound.play(false);
        std::this_thread::sleep_for(900ms);
    }
    const Recording heard = driver.recording();
    ASSERT_GT(heard.rate, 0);
    EXPECT_LT(heard.peak(), 8192 * 5 / 4) << "two voices sounded at once";
    EXPECT_GT(heard.peak(), 8192 * 3 / 4);
    // 0.5 seconds alone, then 0.25 cut short by the restart and 0.5 more; a
    // play that left the running voice alone would give 1.0 second.
    EXPECT_GT(heard.loudSeconds(4000), 1.12);
    EXPECT_LT(heard.loudSeconds(4000), 1.45);
}

TEST(SoundTest, StopSilencesALoopingSound) {
    kstest::TestEnvironment env;
    WaveDriver driver(env);
    {
        ks::Sound sound;
        ASSERT_EQ(sound.load(audioFixture("tone.wav")), 0);
        sound.play(true);
        std::this_thread::sleep_for(800ms);
        sound.stop();
        std::this_thread::sleep_for(500ms);
    }
    const Recording heard = driver.recording();
    EXPECT_GT(heard.loudSeconds(), 0.6);
    EXPECT_TRUE(heard.endsInSilence(0.3));
}

TEST(MusicTest, LoopsUntilStopped) {
    kstest::TestEnvironment env;
    ks::LogManager::getInstance().setLogLevel(5);
    ASSERT_EQ(ks::LogManager::getInstance().startUp(), 0);
    WaveDriver driver(env);
    {
        ks::Music music;
        ASSERT_EQ(music.load(audioFixture("tone.ogg")), 0);
        music.play(true);
        std::this_thread::sleep_for(1000ms);
        music.stop();
        std::this_thread::sleep_for(500ms);
    }
    ks::LogManager::getInstance().shutDown();
    const Recording heard = driver.recording();
    // The 0.25 second track, heard for most of a second.
    EXPECT_GT(heard.loudSeconds(), 0.7);
    EXPECT_TRUE(heard.endsInSilence(0.3));
    EXPECT_TRUE(
        kstest::logHasInOrder(env.readLog(), {"Music::play(): Playing music.", "Music::stop(): Stopping music."}));
}

TEST(MusicTest, PlaysOnceWhenNotLooping) {
    kstest::TestEnvironment env;
    WaveDriver driver(env);
    {
        ks::Music music;
        ASSERT_EQ(music.load(audioFixture("tone.ogg")), 0);
        music.play(false);
        std::this_thread::sleep_for(800ms);
    }
    EXPECT_NEAR(driver.recording().loudSeconds(), 0.25, 0.06);
}

TEST(MusicTest, PauseHoldsTheTrackAndPlayCarriesOnFromThere) {
    kstest::TestEnvironment env;
    ks::LogManager::getInstance().setLogLevel(5);
    ASSERT_EQ(ks::LogManager::getInstance().startUp(), 0);
    WaveDriver driver(env);
    {
        // Half a second at a steady quarter of full scale, paused after 0.3.
        ks::Music music;
        ASSERT_EQ(music.load(audioFixture("steady.wav")), 0);
        music.play(false);
        std::this_thread::sleep_for(300ms);
        music.pause();
        std::this_thread::sleep_for(800ms);
        music.play(false);
        std::this_thread::sleep_for(700ms);
    }
    ks::LogManager::getInstance().shutDown();
    const Recording heard = driver.recording();
    // The rest of the track after the pause: half a second in all, where
    // playing from the start again would give 0.8.
    EXPECT_NEAR(heard.loudSeconds(4000), 0.5, 0.1);
    EXPECT_GT(heard.longestQuietBetweenSounds(), 0.6) << "no silence while paused";
    EXPECT_TRUE(
        kstest::logHasInOrder(env.readLog(), {"Music::pause(): Pausing music.", "Music::play(): Playing music."}));
}

TEST(AudioLoadTest, MissingOrUndecodableFilesAreRefusedAndKeepTheLabel) {
    kstest::TestEnvironment env;
    for (const std::string& file : {audioFixture("no-such-file.wav"), audioFixture("not-audio.wav")}) {
        ks::Sound sound;
        ks::Music music;
        EXPECT_EQ(sound.load(file), -1) << file;
        EXPECT_EQ(music.load(file), -1) << file;
        EXPECT_EQ(sound.getLabel(), "[Undefined]");
        EXPECT_EQ(music.getLabel(), "[Undefined]");
        // Nothing to play: no crash, no sound.
        sound.play(false);
        music.play(false);
    }
}

// Standard error, captured into a file while the capture lives.
class StandardErrorCapture {
public:
    explicit StandardErrorCapture(const std::filesystem::path& file) : m_file(file) {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        std::FILE* out = std::fopen(file.c_str(), "w");
        dup2(fileno(out), STDERR_FILENO);
        std::fclose(out);
    }
    ~StandardErrorCapture() { restore(); }
    std::string text() {
        restore();
        return kstest::readFile(m_file);
    }

private:
    void restore() {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }
    std::filesystem::path m_file;
    int m_saved = -1;
};

const char* const SOUND_IS_OFF = "RM::startUp(): Warning! No audio device can be opened; sound is off.";

TEST(NoAudioDeviceTest, GameRunsSilentWithOneLogLine) {
    kstest::TestEnvironment env;
    // An output device that cannot exist, whatever the machine has.
    const std::filesystem::path config = env.dir() / "alsoft.conf";
    kstest::writeFile(config, "[general]\ndrivers=oss\n[oss]\ndevice=" + (env.dir() / "no-such-dsp").string() + "\n");
    unsetenv("ALSOFT_DRIVERS");
    setenv("ALSOFT_CONF", config.c_str(), 1);
    ks::LogManager::getInstance().setLogLevel(1);
    ks::LogManager::getInstance().setFlush(true);
    ASSERT_EQ(ks::LogManager::getInstance().startUp(), 0);

    StandardErrorCapture errors(env.dir() / "stderr.txt");
    ks::ResourceManager& rm = ks::ResourceManager::getInstance();
    ASSERT_EQ(rm.startUp(), 0);
    ASSERT_EQ(rm.loadSound(audioFixture("tone.wav"), "tone"), 0);
    ASSERT_EQ(rm.loadMusic(audioFixture("tone.ogg"), "track"), 0);
    rm.getSound("tone")->play(false);
    rm.getMusic("track")->play(true);
    std::this_thread::sleep_for(500ms);
    rm.shutDown();

    const std::string complaints = errors.text();
    EXPECT_TRUE(complaints.empty()) << complaints.size() << " bytes on standard error, beginning:\n"
                                    << complaints.substr(0, 400);
    EXPECT_FALSE(rm.isSoundOn());
    ASSERT_NE(std::getenv("ALSOFT_DRIVERS"), nullptr);
    EXPECT_STREQ(std::getenv("ALSOFT_DRIVERS"), "null");
    EXPECT_EQ(kstest::countMessage(env.readLog(), SOUND_IS_OFF), 1) << env.readLog();
}

TEST(NoAudioDeviceTest, AWorkingDeviceChangesNothing) {
    kstest::TestEnvironment env;
    WaveDriver driver(env);
    ks::LogManager::getInstance().setLogLevel(1);
    ks::LogManager::getInstance().setFlush(true);
    ASSERT_EQ(ks::LogManager::getInstance().startUp(), 0);

    ks::ResourceManager& rm = ks::ResourceManager::getInstance();
    ASSERT_EQ(rm.startUp(), 0);

    EXPECT_TRUE(rm.isSoundOn());
    EXPECT_EQ(std::getenv("ALSOFT_DRIVERS"), nullptr);
    EXPECT_EQ(kstest::countMessage(env.readLog(), SOUND_IS_OFF), 0);
}

} // namespace
