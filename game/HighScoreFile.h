#pragma once

#include "game/HighScoreTable.h"
#include "game/WholeFile.h"

#include <string>

namespace shooter {

// The file that keeps the high-score table between runs. It is replaced
// whole on every save (written under a temporary name, synced, renamed over
// the old file), so a crash or a full disk leaves the old table intact. A
// file that is not a table is never overwritten: it is moved aside, or, when
// that fails, left alone with saving off for the run. Every failure is
// logged and play goes on.
class HighScoreFile {
public:
    // The environment variable that names the file, for tests and for players
    // who keep several tables.
    static constexpr const char* FILE_VARIABLE = "KESTRUNE_SCORES";

    // The file named by KESTRUNE_SCORES, else kestrune/scores.txt in the
    // user's data folder ($XDG_DATA_HOME, else ~/.local/share); empty when
    // none of these variables is set.
    static std::string defaultPath();

    explicit HighScoreFile(std::string path = defaultPath());

    // Reads the table from the file. No file yet gives an empty table and 0.
    // A file that cannot be read or is not a table gives -1 and leaves the
    // table as it was; the file is moved to NAME.corrupt-YYYYMMDD-HHMMSS.
    int load(HighScoreTable& table);
    // Replaces the file with the table, making its folder first; 0 or -1.
    int save(const HighScoreTable& table);

    const std::string& path() const { return m_path; }
    // Where a save writes before its rename.
    std::string temporaryPath() const { return WholeFile::temporaryPathOf(m_path); }
    // Whether saves go ahead; off when the file could not be moved aside.
    bool isWritable() const { return m_writable; }

private:
    int setAside(const std::string& reason);
    // A name beside the file that nothing uses yet.
    std::string asideName() const;

    std::string m_path;
    bool m_writable = true;
};

} // namespace shooter
