#pragma once

#include "engine/world/ViewObject.h"

// The end of a game: shows the "gameover" sprite in the middle of the screen
// for one run of its animation, then clears the finished game out of the
// world and brings the title screen back. Only one runs at a time, so a
// second reason to end the game (two fatal hits in one step, Q after the
// fatal hit) cannot clear away the next game the person has already begun.
class GameOver : public ks::ViewObject {
public:
    // Starts the game-over sequence unless one is already in the world; the
    // new object, or null when one was running.
    static GameOver* create();

    // The clean-up: removes the game's objects, reactivates the title screen
    // and stops the music.
    ~GameOver() override;

    // Counts the steps down and removes itself when the time is up.
    int eventHandler(const ks::Event* p_event) override;
    // The sprite, not the view object's text.
    int draw() override;

    int getTimeToLive() const { return m_time_to_live; }

private:
    // Notes the score, the lives and the world at the end of the game for a
    // replay to check.
    static void noteEndOfGame();
    GameOver();

    int m_time_to_live = 0;
};
