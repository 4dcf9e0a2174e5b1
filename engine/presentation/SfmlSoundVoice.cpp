#include "engine/presentation/SfmlSoundVoice.h"

namespace ks {

SfmlSoundVoice::~SfmlSoundVoice() { m_sound.resetBuffer(); }

int SfmlSoundVoice::load(const std::string& filename) {
    if (!m_sound_buffer.loadFromFile(filename))
        return -1;
    m_sound.setBuffer(m_sound_buffer);
    return 0;
}

void SfmlSoundVoice::play(bool loop) {
    // A playing voice is stopped first, so the effect restarts rather than
    // carrying on from where it was. Looping is set before playing, so that
    // even the shortest effect cannot end before it is told to loop.
    m_sound.stop();
    m_sound.setLoop(loop);
    m_sound.play();
}

void SfmlSoundVoice::stop() { m_sound.stop(); }

// SFML counts volume in percent.
void SfmlSoundVoice::setVolume(float volume) { m_sound.setVolume(volume * 100.0f); }

} // namespace ks
