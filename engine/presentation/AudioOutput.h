#pragma once

#include <memory>

namespace ks {

class MusicStream;
class SoundVoice;

/// Where the game's sound effects and music are heard: the machine's sound
/// card through SFML and OpenAL, or a web page's audio. It makes the voices
/// and streams that Sound and Music hold, so that nothing above it knows
/// which library plays them.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    /// Settles, before the first voice or stream is made, whether sound can
    /// be heard; where it cannot, the output goes silent so that the game
    /// runs quietly. True when sound is heard, or when the user has chosen
    /// the output's device himself.
    virtual bool prepare() = 0;

    /// A new voice for one sound effect.
    virtual std::unique_ptr<SoundVoice> makeSoundVoice() = 0;
    /// A new stream for one music track.
    virtual std::unique_ptr<MusicStream> makeMusicStream() = 0;
};

/// The audio output of this build: the one place where it is chosen.
AudioOutput& audioOutput();

} // namespace ks
