#pragma once

#include "game/Difficulty.h"
#include "game/PlayerOptions.h"

#include <string>

namespace shooter {

// The replay of the last game, kept without being asked for: recording
// starts whenever the title screen shows, so it holds the title's keys and
// the game that follows, and the file is written when that game ends. R on
// the title screen plays it back in the window; the keyboard takes over
// again at its end. Nothing of this happens while the program records or
// plays back a replay of its own (--record, --replay, --verify). The title's
// difficulty when the recording starts is part of it: a level other than
// Normal is noted there, and the playback starts with that level again; so
// are the keys bound otherwise than the game's own (RecordedBindings), which
// the playback binds in the player's place.
class LastGameReplay {
public:
    // "kestrune-last-game.replay" in the folder of the log file.
    static std::string fileName();
    // Whether there is a last game to play back.
    static bool exists();

    // The title screen shows with the difficulty chosen and the player's
    // options; first_step is the loop step whose input is the first to
    // record. After a playback of the last game, which bound its
    // recording's keys, the options' keys are bound again.
    static void titleShown(int first_step, Difficulty difficulty, const PlayerOptions& options);
    // A game has ended: the recording so far is written.
    static void gameEnded(int loop_step);
    // Plays the last game back from the given loop step, with the difficulty
    // the title had when it was recorded; 0, or -1 (logged) with the
    // reason, in words for the player, when there is none, it cannot be
    // read, or the program records a replay of its own.
    static int play(int first_step, Difficulty& difficulty, std::string& why_not);
    // The title shows for the first time. While the program records its
    // own session (--record), the keys are noted in it; while it plays one
    // back from its start (--replay, --verify), the recording's keys are
    // bound and become the options' (those the options screen then shows
    // and changes). The difficulty the title starts on: Normal, or, while
    // playing back, the one the recording started with, so that a last
    // game's file plays back there as well.
    static Difficulty programStarts(int loop_step, PlayerOptions& options);
    // Whether the playback of the last game is under way.
    static bool isPlaying();
    // Ends the playback under way; the keyboard takes over again.
    static void stop();
};

} // namespace shooter
