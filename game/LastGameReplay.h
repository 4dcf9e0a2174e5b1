#pragma once

#include <string>

// The replay of the last game, kept without being asked for: recording
// starts whenever the title screen shows, so it holds the title's keys and
// the game that follows, and the file is written when that game ends. R on
// the title screen plays it back in the window; the keyboard takes over
// again at its end. Nothing of this happens while the program records or
// plays back a replay of its own (--record, --replay, --verify).
class LastGameReplay {
public:
    // "kestrune-last-game.replay" in the folder of the log file.
    static std::string fileName();

    // The title screen shows; first_step is the loop step whose input is
    // the first to record.
    static void titleShown(int first_step);
    // A game has ended: the recording so far is written.
    static void gameEnded(int loop_step);
    // Plays the last game back from the given loop step; -1 (logged) when
    // there is none or it cannot be read.
    static int play(int first_step);
};
