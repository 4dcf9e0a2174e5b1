#pragma once

#include "engine/presentation/AudioOutput.h"

namespace ks {

/// Sound through SFML's audio module, which plays with OpenAL Soft.
class SfmlAudioOutput : public AudioOutput {
public:
    /// Without a playback device, chooses OpenAL's silent driver. OpenAL
    /// settles its drivers at its first use, so this runs before any voice
    /// or stream exists.
    bool prepare() override;
    std::unique_ptr<SoundVoice> makeSoundVoice() override;
    std::unique_ptr<MusicStream> makeMusicStream() override;
};

} // namespace ks
