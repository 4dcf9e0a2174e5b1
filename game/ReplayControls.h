#pragma once

#include "engine/core/Control.h"

namespace shooter {

// What the person watching the last game's replay sees and can do: "REPLAY"
// in the bottom left corner for as long as it plays, and the "stop_replay"
// action (Q or Escape) to stop it and go back to the title screen. A replay
// of the program's own (--replay, --verify) shows and stops as it always
// has.
class ReplayControls {
public:
    // Hands the engine the drawing and the keys below, for the whole run.
    static void install();

    // Draws the notice while the last game plays back.
    static void draw();
    // A key or gamepad control pressed while a replay plays: one bound to
    // "stop_replay" stops the last game's playback, clears the game it was
    // showing away and brings the title screen back.
    static void controlPressed(ks::Control control);
};

} // namespace shooter
