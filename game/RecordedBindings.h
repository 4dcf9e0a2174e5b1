#pragma once

#include "game/GameActions.h"

#include <vector>

namespace ks {
class InputRecording;
}

namespace shooter {

// The keys a recording was made with. A recording holds the keys pressed,
// and the game's actions are made from them again as it plays back: under
// other bindings the same keys would do other things. So a recording notes,
// at its first step, each of the game's actions whose controls are not the
// game's own, one fact each ("action_fire" with "C|PAD_BUTTON0"), and its
// playback binds exactly those, and the game's own controls to the rest,
// whatever the player's options and the settings' "action_NAME" say by
// then. A recording without such facts was made with the game's own keys
// (or before they were noted) and plays back with them.
class RecordedBindings {
public:
    // Notes the actions bound otherwise than the game's own, at the loop
    // step the recording starts.
    static void note(int loop_step);
    // The bindings a recording noted at its first step, in the order noted;
    // a fact that names no action of the game or no control is left out.
    static std::vector<ActionBinding> of(const ks::InputRecording& recording);
    // Binds the game's actions as the recording played back was made, the
    // settings' "action_NAME" set aside until release(), and notes them
    // again at the loop step the playback starts, for its checks.
    static void play(int loop_step);
    // The settings' "action_NAME" bind again; the caller then binds the
    // player's keys anew.
    static void release();
};

} // namespace shooter
