#pragma once

#include "engine/presentation/MusicStream.h"

#include <SFML/Audio/Music.hpp>

namespace ks {

/// A music track streamed by SFML from its file.
class SfmlMusicStream : public MusicStream {
public:
    /// Any format SFML streams, such as Ogg Vorbis.
    int load(const std::string& filename) override;
    void play(bool loop) override;
    void stop() override;
    void pause() override;
    void setVolume(float volume) override;

private:
    sf::Music m_music;
};

} // namespace ks
