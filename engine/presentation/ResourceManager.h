#pragma once

#include "engine/core/Manager.h"
#include "engine/presentation/Music.h"
#include "engine/presentation/Sound.h"
#include "engine/presentation/Sprite.h"

#include <array>
#include <memory>
#include <string>

namespace ks {

/// @name Asset limits
/// The most assets of each kind the resource manager holds.
/// @{

constexpr int MAX_SPRITES = 1000; ///< The most sprites.
constexpr int MAX_SOUNDS = 100;   ///< The most sound effects.
constexpr int MAX_MUSICS = 50;    ///< The most music tracks.
/// @}

/// Loads the game's sprites, sound effects and music tracks once and hands
/// them out by label. It owns them; objects and the game keep plain pointers.
/// Labels need not be unique: a lookup finds the first asset loaded under it.
class ResourceManager : public Manager {
public:
    /// The one instance.
    static ResourceManager& getInstance();

    /// Forgets the loaded sprites, sounds and music (their slots are reused);
    /// always 0. A manager already started keeps them.
    int startUp() override;
    /// Destroys the sprites, stops every sound and music track.
    void shutDown() override;

    /// Reads a sprite file and keeps the sprite under the label; 0 or -1.
    int loadSprite(const std::string& filename, const std::string& label);
    /// The first sprite loaded under the label, or null.
    Sprite* getSprite(const std::string& label) const;

    /// Reads a sound file and keeps the sound under the label; 0 or -1.
    int loadSound(const std::string& filename, const std::string& label);
    /// The first sound loaded under the label, or null.
    Sound* getSound(const std::string& label);

    /// Music needs a non-empty label.
    int loadMusic(const std::string& filename, const std::string& label);
    /// The first music track loaded under the label, or null.
    Music* getMusic(const std::string& label);

    /// @name Volumes
    /// How loud every sound effect, and every music track, plays: from 0
    /// (silent) to 1 (as recorded, the volume the manager starts with). A
    /// volume applies to the sounds or tracks loaded already and to those
    /// loaded later; one outside that range is brought to its nearer end.
    /// @{

    /// Sets every sound effect's volume.
    void setSoundVolume(float volume);
    /// The sound effects' volume.
    float getSoundVolume() const { return m_sound_volume; }
    /// Sets every music track's volume.
    void setMusicVolume(float volume);
    /// The music tracks' volume.
    float getMusicVolume() const { return m_music_volume; }
    /// @}

    /// False when the machine had no playback device, so the game runs silent.
    bool isSoundOn() const { return m_is_sound_on; }

private:
    ResourceManager();

    bool isStartedOrComplain() const;

    // Declared first: the audio output settles whether sound is heard before
    // the sound and music tables make their voices and streams.
    bool m_is_sound_on;
    std::array<std::unique_ptr<Sprite>, MAX_SPRITES> m_sprites;
    int m_sprite_count = 0;
    std::array<Sound, MAX_SOUNDS> m_sounds;
    int m_sound_count = 0;
    std::array<Music, MAX_MUSICS> m_musics;
    int m_music_count = 0;
    float m_sound_volume = 1.0f;
    float m_music_volume = 1.0f;
};

} // namespace ks
