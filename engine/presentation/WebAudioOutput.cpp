#include "engine/presentation/WebAudioOutput.h"

#include "engine/presentation/MusicStream.h"
#include "engine/presentation/SoundFileCheck.h"
#include "engine/presentation/SoundVoice.h"
#include "engine/presentation/WebPageCalls.h"

namespace ks {

namespace {

// A voice or stream of the page: both are page voices, the music streamed.
// The page decodes in the background, so a load first checks the file as
// the desktop's decoder would (being there included), and answers as it
// would; without the page's audio that check is all a load does.
class PageVoice {
public:
    PageVoice(bool hasAudio, bool streamed) : m_id(hasAudio ? ks_web_audio_voice(streamed ? 1 : 0) : -1) {}

    int load(const std::string& filename) {
        if (!isDecodableSoundFile(filename))
            return -1;
        if (m_id >= 0)
            return ks_web_audio_load(m_id, filename.c_str());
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
