#pragma once

#include "engine/world/ViewObject.h"

namespace ks {
class EventAction;
}

// Pauses a game: the pause action (Escape, or a gamepad's Start) holds it
// and lets it go again, and losing the
// window's focus (switching to another program) holds it too, so the foes
// do not catch a player who looked away. While the game is held the engine
// still reads the input and draws, but sends no step events and moves
// nothing. The word "PAUSED" shows in the middle of the screen meanwhile; it
// is a view object, so it stays put whatever the view does. It belongs to
// the level and goes with it.
class Pause : public ks::ViewObject {
public:
    Pause();
    // A level cleared while held leaves the game running.
    ~Pause() override;

    // Takes action and focus events (1); other events go to the view
    // object.
    int eventHandler(const ks::Event* p_event) override;

private:
    void act(const ks::EventAction& event);
    void hold(bool held);
};
