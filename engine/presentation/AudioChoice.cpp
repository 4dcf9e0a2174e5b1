#include "engine/presentation/AudioOutput.h"

#ifdef __EMSCRIPTEN__
#include "engine/presentation/WebAudioOutput.h"
#else
#include "engine/presentation/SfmlAudioOutput.h"
#endif

namespace ks {

AudioOutput& audioOutput() {
    // A web page has no SFML; everywhere else sound goes through SFML.
#ifdef __EMSCRIPTEN__
    static WebAudioOutput output;
#else
    static SfmlAudioOutput output;
#endif
    return output;
}

} // namespace ks
