#include "engine/presentation/Music.h"

#include "engine/core/LogManager.h"

namespace ks {

int Music::load(const std::string& filename) { return m_music.openFromFile(filename) ? 0 : -1; }

void Music::play(bool loop) {
    LogManager::getInstance().writeLog(5, "Music::play(): Playing music.");
    m_music.play();
    m_music.setLoop(loop);
}

void Music::stop() {
    LogManager::getInstance().writeLog(5, "Music::stop(): Stopping music.");
    m_music.stop();
}

} // namespace ks
