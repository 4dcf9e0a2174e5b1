#pragma once

namespace ks::platform {

/// @name Ending signals
/// SIGINT, SIGTERM and SIGHUP ask the program to end. While they are caught,
/// the first one is only noted, so that the game loop can close the game as
/// a window's close button does (the game's end runs, a recording is
/// finished, the log is closed) and the program exits normally; a second one
/// ends the program at once, as the signal would have without the catch.
/// @{

/// Catches the ending signals from now on, forgetting any noted before.
void catchEndingSignals();
/// Gives the ending signals back the handling they had before the catch.
void releaseEndingSignals();
/// The ending signal that arrived since the catch, or 0.
int endingSignal();
/// Notes an ending signal as the catch does. Safe inside a signal handler:
/// for other handlers of these signals (a terminal session's) to share what
/// the loop reads.
void noteEndingSignal(int signal_number);
/// @}

} // namespace ks::platform
