#pragma once

#include "engine/presentation/AudioOutput.h"

namespace ks {

/// Sound through the web page's Web Audio. A page without it plays nothing:
/// every voice and stream is then silent.
class WebAudioOutput : public AudioOutput {
public:
    bool prepare() override;
    std::unique_ptr<SoundVoice> makeSoundVoice() override;
    std::unique_ptr<MusicStream> makeMusicStream() override;

private:
    bool m_has_audio = false;
};

} // namespace ks
