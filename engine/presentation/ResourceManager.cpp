/*
 * Keeps sprites, sounds and music in fixed tables, each filled from the front, with a count that
 * marks where the loaded entries end. A load checks that the manager is started and that a slot is
 * left, reads the file, and raises the count only on success, so lookups and volume changes stop
 * short of a slot whose load failed. startUp puts the counts and volumes back to their starting
 * values, so it has to come before the first load.
 */
#include "engine/presentation/ResourceManager.h"

#include "engine/core/LogManager.h"
#include "engine/presentation/AudioOutput.h"
#include "engine/presentation/SpriteReader.h"

#include <algorithm>

namespace ks {

namespace {

LogManager& log() { return LogManager::getInstance(); }

// Writes the frames of a newly loaded sprite, row by row, at level 15.
void logFrames(const Sprite& sprite) {
    // Leaves before any frame is fetched when the log is not this detailed; a sprite without width
    // gets only its title line.
    if (log().getLogLevel() < 15)
        return;
    log().writeLog(15, "Sprite '%s' frames:", sprite.getLabel().c_str());
    const int width = sprite.getWidth();
    if (width <= 0)
        return;
    for (int i = 0; i < sprite.getFrameCount(); ++i) {
        log().writeLog(15, "Frame %d:", i + 1);
        const Frame frame = sprite.getFrame(i);
        for (int row = 0; row < frame.getHeight(); ++row)
            log().writeLog(15, "\t%s", frame.getRow(row).c_str());
    }
}

} // namespace

// Runs once, when getInstance is first called, and sets the name that isStartedOrComplain logs.
ResourceManager::ResourceManager() : m_is_sound_on(audioOutput().prepare()) { setType("ResourceManager"); }

ResourceManager& ResourceManager::getInstance() {
    static ResourceManager resource_manager;
    return resource_manager;
}

int ResourceManager::startUp() {
    // A second start returns success before the resets below, so loaded assets and chosen volumes
    // survive it.
    if (isStarted()) {
        log().writeLog("RM::startUp(): Already started.");
        return 0;
    }
    if (!m_is_sound_on)
        log().writeLog(1, "RM::startUp(): Warning! No audio device can be opened; sound is off.");
    m_sprite_count = 0;
    m_sound_count = 0;
    m_music_count = 0;
    m_sound_volume = 1.0f;
    m_music_volume = 1.0f;
    Manager::startUp();
    log().writeLog(5, "RM::startUp(): successfully started.");
    return 0;
}

void ResourceManager::shutDown() {
    // Sprites are freed, so pointers from getSprite end here. Sounds and tracks are held in the
    // arrays themselves and are only stopped; their counts go back to 0 at the next startUp.
    for (int i = 0; i < m_sprite_count; ++i)
        m_sprites[i].reset();
    m_sprite_count = 0;
    for (int i = 0; i < m_sound_count; ++i)
        m_sounds[i].stop();
    for (int i = 0; i < m_music_count; ++i)
        m_musics[i].stop();
    Manager::shutDown();
    log().writeLog(5, "RM::shutDown(): successfully stopped.");
}

bool ResourceManager::isStartedOrComplain() const {
    if (!isStarted())
        log().writeLog("%s not started!", getType().c_str());
    return isStarted();
}

int ResourceManager::loadSprite(const std::string& filename, const std::string& label) {
    if (!isStartedOrComplain())
        return -1;
    if (m_sprite_count == MAX_SPRITES) {
        log().writeLog("RM::loadSprite(): Error! Cannot add more Sprites (max is %d).", MAX_SPRITES);
        log().writeLog("RM::loadSprite(): Sprite '%s' not loaded.", label.c_str());
        return -1;
    }
    log().writeLog("RM::loadSprite(): Loading sprite '%s'.", filename.c_str());
    std::unique_ptr<Sprite> sprite = SpriteReader().read(filename);
    // The count has not moved yet, so after a failed read the slot stays free.
    if (!sprite) {
        log().writeLog("RM::loadSprite(): Sprite '%s' not loaded.", label.c_str());
        return -1;
    }
    sprite->setLabel(label);
    logFrames(*sprite);
    m_sprites[m_sprite_count++] = std::move(sprite);
    log().writeLog("RM::loadSprite(): Sprite '%s' loaded.", label.c_str());
    return 0;
}

Sprite* ResourceManager::getSprite(const std::string& label) const {
    log().writeLog(5, "RM::getSprite(): Looking for sprite '%s'.", label.c_str());
    for (int i = 0; i < m_sprite_count; ++i)
        if (m_sprites[i]->getLabel() == label)
            return m_sprites[i].get();
    log().writeLog("RM::getSprite(): Warning! Sprite '%s' not found.", label.c_str());
    return nullptr;
}

int ResourceManager::loadSound(const std::string& filename, const std::string& label) {
    if (!isStartedOrComplain())
        return -1;
    if (m_sound_count == MAX_SOUNDS) {
        log().writeLog("RM::loadSound(): Error! Unable to add more sounds (max is %d).", MAX_SOUNDS);
        return -1;
    }
    // The file is loaded straight into the next free slot. After a failure the count stays, say at
    // 2, and the next call loads into slot 2 again.
    Sound& sound = m_sounds[m_sound_count];
    if (sound.load(filename) != 0) {
        log().writeLog("RM::loadSound(): Error! Cannot load sound from file '%s'.", filename.c_str());
        return -1;
    }
    sound.setLabel(label);
    // The slot may keep the volume of an earlier run's sound.
    sound.setVolume(m_sound_volume);
    log().writeLog(1, "RM::loadSound(): Sound '%s' successfully loaded.", label.c_str());
    ++m_sound_count;
    return 0;
}

Sound* ResourceManager::getSound(const std::string& label) {
    log().writeLog(5, "RM::getSound(): Looking for sound '%s'.", label.c_str());
    // The pointer returned leads into the array itself, so its address holds for the manager's
    // lifetime, but after a restart the same slot may carry another sound.
    for (int i = 0; i < m_sound_count; ++i)
        if (m_sounds[i].getLabel() == label)
            return &m_sounds[i];
    log().writeLog("RM::getSound(): Warning! Sound '%s' not found.", label.c_str());
    return nullptr;
}

int ResourceManager::loadMusic(const std::string& filename, const std::string& label) {
    if (!isStartedOrComplain())
        return -1;
    if (m_music_count == MAX_MUSICS) {
        log().writeLog("RM::loadMusic(): Error! Unable to add more musics (max is %d).", MAX_MUSICS);
        return -1;
    }
    // Checked before the file is opened, so a refused track leaves the slot as it was.
    if (label.empty()) {
        log().writeLog("RM::loadMusic(): Error! Must provide label for music.");
        return -1;
    }
    Music& music = m_musics[m_music_count];
    if (music.load(filename) != 0) {
        log().writeLog("RM::loadmusic(): Error! Cannot load music from file '%s'.", filename.c_str());
        return -1;
    }
    music.setLabel(label);
    music.setVolume(m_music_volume);
    log().writeLog(1, "RM::loadMusic(): Music '%s' successfully loaded.", label.c_str());
    ++m_music_count;
    return 0;
}

Music* ResourceManager::getMusic(const std::string& label) {
    log().writeLog(5, "RM::getMusic(): Looking for music '%s'.", label.c_str());
    for (int i = 0; i < m_music_count; ++i)
        if (m_musics[i].getLabel() == label)
            return &m_musics[i];
    log().writeLog("RM::getMusic(): Warning! Music '%s' not found.", label.c_str());
    return nullptr;
}

void ResourceManager::setSoundVolume(float volume) {
    // The clamped value is kept for loadSound to give to later sounds: 1.5 becomes 1, and -0.2
    // becomes 0.
    m_sound_volume = std::clamp(volume, 0.0f, 1.0f);
    for (int i = 0; i < m_sound_count; ++i)
        m_sounds[i].setVolume(m_sound_volume);
}

void ResourceManager::setMusicVolume(float volume) {
    // Kept for loadMusic in the same way; the loop reaches only the tracks loaded so far.
    m_music_volume = std::clamp(volume, 0.0f, 1.0f);
    for (int i = 0; i < m_music_count; ++i)
        m_musics[i].setVolume(m_music_volume);
}

} // namespace ks
