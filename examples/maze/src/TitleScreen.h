#pragma once

#include "engine/world/Object.h"

// The title screen, which lives for the whole run. While it is active it
// shows the title art with the keys below it and waits for the play action
// (P) or quit (Q). Starting a game deactivates it, so that it neither draws nor
// takes keys during play; the screen after the game activates it again.
class TitleScreen : public ks::Object {
public:
    TitleScreen();

    // Play builds the maze and starts a game, quit ends the program; every
    // action event counts as handled (1), anything else is not (0).
    int eventHandler(const ks::Event* p_event) override;
    // The art, then the keys.
    int draw() override;

private:
    void start();
};
