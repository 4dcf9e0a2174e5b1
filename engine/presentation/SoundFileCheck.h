#pragma once

#include <string>

namespace ks {

/// Whether the sound file is of a kind the engine's audio decodes, judged
/// from its headers as the desktop's decoder judges them before it decodes:
/// WAV holding integer PCM samples of 8, 16, 24 or 32 bits (plain or in the
/// extensible layout) with a data chunk, Ogg holding Vorbis, or FLAC. The
/// web page decodes sound in the background, too late for a load to fail, so
/// it checks this first: a file the desktop refuses is refused there too.
bool isDecodableSoundFile(const std::string& fileName);

} // namespace ks
