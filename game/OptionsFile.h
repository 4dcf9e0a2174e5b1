#pragma once

#include "game/PlayerOptions.h"

#include <string>

namespace shooter {

// The file that keeps the player's options between runs, in the player's
// data folder beside the high scores. It is replaced whole on every save, as
// the score file is. A file that cannot be read or holds anything but
// options is ignored, with a log line: the game starts with the default
// options, and the next save replaces it.
class OptionsFile {
public:
    // The environment variable that names the file, for tests.
    static constexpr const char* FILE_VARIABLE = "KESTRUNE_OPTIONS";

    // The file named by KESTRUNE_OPTIONS, else options.txt in the folder of
    // the score file (see HighScoreFile::defaultPath); empty when there is
    // no such folder.
    static std::string defaultPath();

    explicit OptionsFile(std::string path = defaultPath());

    // Reads the options. No file yet: 0, the options as they were. A file
    // that cannot be read or is not options: -1 (logged), the options as
    // they were.
    int load(PlayerOptions& options) const;
    // Replaces the file with the options, making its folder first; 0 or -1
    // (logged).
    int save(const PlayerOptions& options) const;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace shooter
