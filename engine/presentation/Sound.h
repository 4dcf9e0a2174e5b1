#pragma once

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include <string>

namespace ks {

/// A short sound effect, decoded whole into memory when loaded so that
/// playing it costs no file access. It has one voice: playing it while it
/// still sounds starts it again from the beginning.
class Sound {
public:
    /// A sound with nothing loaded.
    Sound() = default;
    /// Detaches the buffer first, so the voice never refers to freed samples.
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    /// Decodes the file (any format SFML reads, such as WAV); 0 or -1.
    int load(const std::string& filename);

    /// Names the sound, for the resource manager's lookups.
    void setLabel(const std::string& label) { m_label = label; }
    /// The sound's name.
    std::string getLabel() const { return m_label; }

    /// Plays from the beginning, looping or not.
    void play(bool loop);
    /// Stops the sound.
    void stop();

private:
    sf::Sound m_sound;
    sf::SoundBuffer m_sound_buffer;
    std::string m_label = "[Undefined]";
};

} // namespace ks
