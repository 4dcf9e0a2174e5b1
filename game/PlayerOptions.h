#pragma once

#include "engine/core/Control.h"

#include <string>
#include <utility>
#include <vector>

namespace shooter {

// What the player chose on the options screen: how loud the music and the
// sound effects play, whether all sound is off, and the controls of the
// actions the player bound anew (the others keep the game's own). It is kept
// as attribute text, one option a line:
//
//     music_volume:80,
//     sound_volume:100,
//     mute:false,
//     action_fire:C|PAD_BUTTON0,
class PlayerOptions {
public:
    // Volumes are in percent and move in steps of VOLUME_STEP.
    static constexpr int MAX_VOLUME = 100;
    static constexpr int VOLUME_STEP = 10;

    using Binding = std::pair<std::string, std::vector<ks::Control>>;

    int getMusicVolume() const { return m_music_volume; }
    int getSoundVolume() const { return m_sound_volume; }
    bool isMuted() const { return m_muted; }
    // A volume outside 0 to MAX_VOLUME is brought to its nearer end.
    void setMusicVolume(int percent);
    void setSoundVolume(int percent);
    void setMuted(bool muted) { m_muted = muted; }

    // The actions bound anew, in the order they were first bound.
    const std::vector<Binding>& getBindings() const { return m_bindings; }
    // Binds the action to the controls, in place of the game's own.
    void bind(const std::string& action, std::vector<ks::Control> controls);
    // Every action goes back to the game's own controls.
    void clearBindings() { m_bindings.clear(); }

    std::string toText() const;
    // Reads options written by toText. 0; or -1 with the reason in error
    // when the text holds anything else (an unknown option, a volume that is
    // no number from 0 to MAX_VOLUME, a mute neither true nor false, an
    // action the game has not declared, a name that is no control's), the
    // options then left as they were.
    int parse(const std::string& text, std::string& error);

    // Sets the resource manager's volumes (none while muted) and binds the
    // game's actions: the game's own controls, then the ones chosen here.
    // The settings file's "action_NAME" wins over both, as it wins over
    // every declaration. Keys are left as they are when with_keys is false.
    void apply(bool with_keys = true) const;

private:
    int m_music_volume = MAX_VOLUME;
    int m_sound_volume = MAX_VOLUME;
    bool m_muted = false;
    std::vector<Binding> m_bindings;
};

} // namespace shooter
