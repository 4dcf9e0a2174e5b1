#pragma once

#include "engine/world/ViewObject.h"
#include "game/HighScoreBoard.h"

namespace ks {
class Music;
}

// The title screen and the switch that starts a game. It lives for the
// whole run: while active it shows the "gamestart" sprite in the middle of
// the screen with the high scores below it and waits for the "start" action
// (P), "replay" (R) or "quit" (Q); a game deactivates it, and the game-over clean-up activates it
// again.
class GameStart : public ks::ViewObject {
public:
    GameStart();

    // "start" starts a game, "replay" plays the last one back, "quit" ends
    // the program; every action event counts as handled (1), anything else
    // is not (0).
    int eventHandler(const ks::Event* p_event) override;
    // The sprite, not the view object's text, and the high scores below it.
    int draw() override;

    // Starts the music and creates the player and the heads-up display, then
    // steps aside until the game is over.
    void start();
    // Stops the game's music, if it was loaded.
    void stopMusic();

    // A finished game's score, for the high scores; its place or -1.
    int enterScore(int score) { return m_high_scores.enter(score); }
    const HighScoreBoard& getHighScores() const { return m_high_scores; }

private:
    ks::Music* m_p_music;
    HighScoreBoard m_high_scores;
};
