#pragma once

#include <string>

namespace ks {

/// The command line of a game on the engine. Every game takes the same
/// options:
///
///     --help, -h       prints the options and exits with status 0
///     --record FILE    records the session into FILE when the program ends
///     --replay FILE    plays FILE back in the window at the normal speed
///     --verify FILE    plays FILE back headless as fast as the machine
///                      allows and checks every recorded fact
///     --capture STEP FILE
///                      saves the picture of the given step into FILE (PNG)
///
/// Arguments that do not begin with "-" are left alone. An unknown option,
/// an option without its values, or two of --record, --replay and --verify
/// are refused, and the program prints the usage on standard error and
/// exits with status 2.
class ProgramOptions {
public:
    /// The replay option given, if any.
    enum ReplayMode {
        NO_REPLAY, ///< none of them
        RECORD,    ///< --record
        REPLAY,    ///< --replay
        VERIFY,    ///< --verify
    };

    /// Reads the arguments. 0 when they are usable; -1, with the reason in
    /// error, when they are not.
    int parse(int argc, const char* const* argv, std::string& error);

    /// The usage text: the program's name and every option, one line each
    /// (ending with a line end).
    static std::string usage(const std::string& program);

    /// Whether --help (or -h) was given.
    bool wantsHelp() const { return m_help; }
    /// The replay option given.
    ReplayMode getReplayMode() const { return m_replay_mode; }
    /// The file of --record, --replay or --verify; empty without one.
    const std::string& getReplayFile() const { return m_replay_file; }
    /// The step of --capture, or -1 without it.
    int getCaptureStep() const { return m_capture_step; }
    /// The file of --capture; empty without it.
    const std::string& getCaptureFile() const { return m_capture_file; }

private:
    int parseOption(const std::string& name, const char* const* values, int value_count, std::string& error);

    bool m_help = false;
    ReplayMode m_replay_mode = NO_REPLAY;
    std::string m_replay_file;
    int m_capture_step = -1;
    std::string m_capture_file;
};

} // namespace ks
