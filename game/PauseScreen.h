#pragma once

#include "engine/world/ViewObject.h"

namespace ks {
class EventAction;
class Music;
} // namespace ks

namespace shooter {

// The pause of a game under way. The "pause" action (P or Escape) pauses and
// resumes; the window losing the focus pauses too, and its return does not
// resume, so the person comes back to the game as they left it. While paused
// the world stands still, the music is held and a box in the middle of the
// screen shows "PAUSED" and the keys that resume and end the game. "quit"
// (Q), which ends the game, ends the pause as well, so that the game-over
// sequence runs as it always does. Each game brings its own; it is cleared
// away with the game, and once the game-over screen is up it no longer
// pauses.
class PauseScreen : public ks::ViewObject {
public:
    PauseScreen();
    // A pause still under way ends with it, so the world is never left held.
    ~PauseScreen() override;

    // Action and focus events are its own (1); view events go to the view
    // object.
    int eventHandler(const ks::Event* p_event) override;
    // The box with "PAUSED" and the keys.
    int draw() override;

private:
    static bool isPaused();
    void act(const ks::EventAction& event);
    void pause();
    void resume();
    // Whether the game is still being played: its end shows the game-over
    // screen, which is not to be paused.
    static bool inPlay();

    ks::Music* m_p_music;
};

} // namespace shooter
