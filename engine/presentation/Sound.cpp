/*
 * Forwards loading, playing, stopping and volume to the one voice that the audio output makes for
 * this sound.
 */
#include "engine/presentation/Sound.h"

#include "engine/core/LogManager.h"
#include "engine/presentation/AudioOutput.h"
#include "engine/presentation/SoundVoice.h"

#include <algorithm>

namespace ks {

Sound::Sound() : m_voice(audioOutput().makeSoundVoice()) {}

// Defined here because deleting the voice needs SoundVoice complete, and the header only declares
// it.
Sound::~Sound() = default;

int Sound::load(const std::string& filename) { return m_voice->load(filename); }

void Sound::play(bool loop) {
    LogManager::getInstance().writeLog(5, "Sound::play(): Playing sound.");
    m_voice->play(loop);
}

void Sound::stop() { m_voice->stop(); }

void Sound::setVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    m_voice->setVolume(m_volume);
}

} // namespace ks
