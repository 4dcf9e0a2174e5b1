/*
 * Makes SFML voices and streams, after prepare has settled which audio driver they will use.
 */
#include "engine/presentation/SfmlAudioOutput.h"

#include "engine/presentation/PlatformAudio.h"
#include "engine/presentation/SfmlMusicStream.h"
#include "engine/presentation/SfmlSoundVoice.h"

namespace ks {

bool SfmlAudioOutput::prepare() {
    // A driver already chosen counts as sound on, and the default device is then not tried.
    if (platform::audioDriverChosen() || platform::defaultAudioDeviceOpens())
        return true;
    platform::chooseSilentAudioDriver();
    return false;
}

std::unique_ptr<SoundVoice> SfmlAudioOutput::makeSoundVoice() { return std::make_unique<SfmlSoundVoice>(); }

std::unique_ptr<MusicStream> SfmlAudioOutput::makeMusicStream() { return std::make_unique<SfmlMusicStream>(); }

} // namespace ks
