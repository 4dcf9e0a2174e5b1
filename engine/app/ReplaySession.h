#pragma once

#include "engine/app/ProgramOptions.h"
#include "engine/app/UnpacedLoopTimer.h"

#include <string>

namespace ks {

/// What the program's replay options (see ProgramOptions) do, for any game
/// on the engine:
///
///     --record FILE    records the session into FILE when the program ends
///     --replay FILE    plays FILE back in the window at the normal speed
///     --verify FILE    plays FILE back headless as fast as the machine
///                      allows and checks that every recorded fact comes out
///                      the same: one line on standard output, exit status 0
///                      when it does, 1 (with the first step that differed)
///                      when it does not
///
///     --capture STEP FILE
///                      saves the picture of the given step into FILE (PNG),
///                      to compare a replay's pictures with its recording's
///
/// A file that cannot be read gets one line on standard error and exit
/// status 2. Without these options the program runs as it always has.
class ReplaySession {
public:
    /// A session for the options given.
    explicit ReplaySession(const ProgramOptions& options);

    /// Makes the files named by the options absolute, taken from the working
    /// directory of now, for a program about to change its directory.
    void anchorFiles();

    /// Before the engine starts: a verification runs headless and unpaced.
    void prepare();
    /// After the engine started, before the game's set-up: loads the file to
    /// play back, or starts recording. 0, or the exit status when the file
    /// cannot be played (its reason on standard error).
    int begin();
    /// After the game loop: writes the recording, or reports how the playback
    /// went. The program's exit status.
    int finish();

private:
    using Mode = ProgramOptions::ReplayMode;

    int verdict() const;

    Mode m_mode;
    std::string m_file;
    int m_capture_step;
    std::string m_capture_file;
    UnpacedLoopTimer m_unpaced_timer;
};

} // namespace ks
