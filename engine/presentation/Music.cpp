#include "engine/presentation/Music.h"

#include "engine/core/LogManager.h"

namespace ks {

int Music::load(const std::string& filename) { return m_music.openFromFile(filename) ? 0 : -1; }

void Music::play(bool loop) {
    LogManager::getInstance().writeLog(5, "Music::play(): Playing music.");
    // The loop flag is set before playing: the stream reads ahead on its own
    // thread, and a short track may be read to its end before a later
    // setLoop could take effect, so it would play once.
    m_music.setLoop(loop);
    m_music.play();
}

void Music::stop() {
    LogManager::getInstance().writeLog(5, "Music::stop(): Stopping music.");
    m_music.stop();
}

void Music::pause() {
    LogManager::getInstance().writeLog(5, "Music::pause(): Pausing music.");
    m_music.pause();
}

} // namespace ks
