#include "engine/presentation/WebAudioOutput.h"

#include "engine/presentation/MusicStream.h"
#include "engine/presentation/SoundVoice.h"
#include "engine/presentation/WebPageCalls.h"

#include <cstdio>

namespace ks {

namespace {

// A voice or stream of the page: both are page voices, the music streamed.
// Without the page's audio, a file is only checked for being there, so that
// loading answers as it would with sound.
class PageVoice {
public:
    PageVoice(bool hasAudio, bool streamed) : m_id(hasAudio ? ks_web_audio_voice(streamed ? 1 : 0) : -1) {}

    int load(const std::string& filename) {
        if (m_id >= 0)
            return ks_web_audio_load(m_id, filename.c_str());
        std::FILE* p_file = std::fopen(filename.c_str(), "rb");
        if (!p_file)
            return -1;
        std::fclose(p_file);
        return 0;
    }
    void play(bool loop) {
        if (m_id >= 0)
            ks_web_audio_play(m_id, loop ? 1 : 0);
    }
    void stop() {
        if (m_id >= 0)
            ks_web_audio_stop(m_id);
    }
    void pause() {
        if (m_id >= 0)
            ks_web_audio_pause(m_id);
    }
    void setVolume(float volume) {
        if (m_id >= 0)
            ks_web_audio_volume(m_id, volume);
    }

private:
    int m_id;
};

class WebSoundVoice : public SoundVoice {
public:
    explicit WebSoundVoice(bool hasAudio) : m_voice(hasAudio, false) {}
    int load(const std::string& filename) override { return m_voice.load(filename); }
    void play(bool loop) override { m_voice.play(loop); }
    void stop() override { m_voice.stop(); }
    void setVolume(float volume) override { m_voice.setVolume(volume); }

private:
    PageVoice m_voice;
};

class WebMusicStream : public MusicStream {
public:
    explicit WebMusicStream(bool hasAudio) : m_voice(hasAudio, true) {}
    int load(const std::string& filename) override { return m_voice.load(filename); }
    void play(bool loop) override { m_voice.play(loop); }
    void stop() override { m_voice.stop(); }
    void pause() override { m_voice.pause(); }
    void setVolume(float volume) override { m_voice.setVolume(volume); }

private:
    PageVoice m_voice;
};

} // namespace

bool WebAudioOutput::prepare() {
    m_has_audio = ks_web_audio_open() == 1;
    return m_has_audio;
}

std::unique_ptr<SoundVoice> WebAudioOutput::makeSoundVoice() { return std::make_unique<WebSoundVoice>(m_has_audio); }

std::unique_ptr<MusicStream> WebAudioOutput::makeMusicStream() { return std::make_unique<WebMusicStream>(m_has_audio); }

} // namespace ks
