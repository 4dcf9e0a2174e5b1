/*
 * Passes loading, playback and volume on to the one stream the audio output makes at construction,
 * and keeps its own copy of the volume for getVolume.
 */
#include "engine/presentation/Music.h"

#include "engine/core/LogManager.h"
#include "engine/presentation/AudioOutput.h"
#include "engine/presentation/MusicStream.h"

#include <algorithm>

namespace ks {

Music::Music() : m_stream(audioOutput().makeMusicStream()) {}

// Defined here because deleting the stream needs the complete MusicStream, which the header only
// declares.
Music::~Music() = default;

int Music::load(const std::string& filename) { return m_stream->load(filename); }

void Music::play(bool loop) {
    LogManager::getInstance().writeLog(5, "Music::play(): Playing music.");
    m_stream->play(loop);
}

void Music::stop() {
    LogManager::getInstance().writeLog(5, "Music::stop(): Stopping music.");
    m_stream->stop();
}

void Music::setVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    m_stream->setVolume(m_volume);
}

void Music::pause() {
    LogManager::getInstance().writeLog(5, "Music::pause(): Pausing music.");
    m_stream->pause();
}

} // namespace ks
