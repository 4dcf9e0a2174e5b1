#include "engine/presentation/SfmlMusicStream.h"

namespace ks {

int SfmlMusicStream::load(const std::string& filename) { return m_music.openFromFile(filename) ? 0 : -1; }

void SfmlMusicStream::play(bool loop) {
    // The loop flag is set before playing: the stream reads ahead on its own
    // thread, and a short track may be read to its end before a later
    // setLoop could take effect, so it would play once.
    m_music.setLoop(loop);
    m_music.play();
}

void SfmlMusicStream::stop() { m_music.stop(); }

void SfmlMusicStream::pause() { m_music.pause(); }

// SFML counts volume in percent.
void SfmlMusicStream::setVolume(float volume) { m_music.setVolume(volume * 100.0f); }

} // namespace ks
