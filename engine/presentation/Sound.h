#pragma once

#include <memory>
#include <string>

namespace ks {

class SoundVoice;

/// A short sound effect, decoded whole into memory when loaded so that
/// playing it costs no file access. It has one voice: playing it while it
/// still sounds starts it again from the beginning.
class Sound {
public:
    /// A sound with nothing loaded, with its voice from the audio output.
    Sound();
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    /// Decodes the file (any format the audio output reads, such as WAV); 0
    /// or -1.
    int load(const std::string& filename);

    /// Names the sound, for the resource manager's lookups.
    void setLabel(const std::string& label) { m_label = label; }
    /// The sound's name.
    std::string getLabel() const { return m_label; }

    /// Plays from the beginning, looping or not.
    void play(bool loop);
    /// Stops the sound.
    void stop();
    /// How loud it plays, from 0 (silent) to 1 (as recorded, the default);
    /// a volume outside that range is brought to its nearer end.
    void setVolume(float volume);
    /// How loud it plays, from 0 to 1.
    float getVolume() const { return m_volume; }

private:
    std::unique_ptr<SoundVoice> m_voice;
    float m_volume = 1.0f;
    std::string m_label = "[Undefined]";
};

} // namespace ks
