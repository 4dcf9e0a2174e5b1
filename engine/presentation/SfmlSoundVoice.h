#pragma once

#include "engine/presentation/SoundVoice.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

namespace ks {

/// A sound effect's voice in SFML: an sf::Sound playing its own buffer.
class SfmlSoundVoice : public SoundVoice {
public:
    SfmlSoundVoice() = default;
    /// Detaches the buffer first, so the voice never refers to freed samples.
    ~SfmlSoundVoice() override;
    SfmlSoundVoice(const SfmlSoundVoice&) = delete;
    SfmlSoundVoice& operator=(const SfmlSoundVoice&) = delete;

    /// Any format SFML reads, such as WAV.
    int load(const std::string& filename) override;
    void play(bool loop) override;
    void stop() override;
    void setVolume(float volume) override;

private:
    sf::Sound m_sound;
    sf::SoundBuffer m_sound_buffer;
};

} // namespace ks
