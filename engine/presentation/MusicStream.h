#pragma once

#include <string>

namespace ks {

/// A music track as an audio output plays it: read from its file while it
/// plays, never held whole as decoded samples. Each audio output has its own
/// kind (see AudioOutput).
class MusicStream {
public:
    virtual ~MusicStream() = default;

    /// Opens the file for streaming; 0 or -1.
    virtual int load(const std::string& filename) = 0;
    /// Starts the track, or carries on from where pause left it.
    virtual void play(bool loop) = 0;
    /// Stops the track; the next play starts from the beginning.
    virtual void stop() = 0;
    /// Holds the track at its place until the next play.
    virtual void pause() = 0;
    /// How loud the track plays, from 0 (silent) to 1 (as recorded), at once
    /// and for every later play.
    virtual void setVolume(float volume) = 0;
};

} // namespace ks
