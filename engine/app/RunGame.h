#pragma once

#include <string>

namespace ks {

/// The whole program around a game, as Kestrune::main's main() runs it;
/// a game that keeps its own main() calls it from there:
///
///     int main(int argc, char** argv) {
///         // anything the game does first
///         return ks::runGame(argc, argv, setUpMyGame);
///     }
///
/// It reads the options (ProgramOptions: --help, the replay options), moves
/// an installed game into its data folder (DataFolder, under game_name, or
/// the program file's name when that is empty), starts the engine, calls
/// set_up (which loads the assets and makes the first objects), runs the
/// game loop until the game is over, and stops the engine. The result is
/// the program's exit status:
///
/// - 0: the game ran and ended (by the game, the window's close button,
///   SIGINT, SIGTERM or SIGHUP, or the max_steps setting), or --help;
/// - 1: the engine could not start (or the installed data folder could not
///   be entered): one line on standard error names the reason, such as
///   "kestrune-game: cannot open a window: no display (DISPLAY is not set)",
///   and the log keeps its own lines; or a verification found a difference;
/// - 2: unusable options (the usage follows on standard error), or a replay
///   file that cannot be read or written.
int runGame(int argc, const char* const* argv, void (*set_up)(), const std::string& game_name = "");

} // namespace ks
