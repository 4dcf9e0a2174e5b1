#pragma once

#include <string>

namespace ks {

/// The one voice of a sound effect, as an audio output plays it: the samples
/// are decoded whole when loaded, so playing costs no file access. Each audio
/// output has its own kind (see AudioOutput).
class SoundVoice {
public:
    virtual ~SoundVoice() = default;

    /// Decodes the file; 0 or -1.
    virtual int load(const std::string& filename) = 0;
    /// Plays from the beginning, looping or not; a voice still sounding is
    /// started again rather than doubled.
    virtual void play(bool loop) = 0;
    /// Stops the voice.
    virtual void stop() = 0;
    /// How loud the voice plays, from 0 (silent) to 1 (as recorded), at
    /// once and for every later play.
    virtual void setVolume(float volume) = 0;
};

} // namespace ks
