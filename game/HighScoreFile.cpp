/*
 * Keeps the score table in one file and decides, while loading, whether this run may write to it.
 * load() finds nothing at the path, a table, or something unusable; an unusable file goes to
 * setAside(), which renames it or, failing that, turns m_writable off. save() looks at that flag
 * before it replaces the file, so load() has to run before the first save(): otherwise a damaged
 * file would be replaced without a copy being kept.
 */
#include "game/HighScoreFile.h"

#include "engine/core/LogManager.h"
#include "engine/core/PlatformDirectory.h"
#include "engine/core/PlatformFile.h"
#include "engine/core/PlatformTime.h"
#include "game/WholeFile.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace shooter {

namespace {

// A table is a few hundred bytes; anything much longer is not one, and is
// not read into memory whole.
const std::size_t MAX_FILE_SIZE = 4096;

ks::LogManager& log() { return ks::LogManager::getInstance(); }

// An unset variable and one set to nothing both give an empty string, so a caller needs one test.
// std::string must not be built from the null pointer that getenv returns for an unset name.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The local date and time as YYYYMMDD-HHMMSS, for names that say when.
std::string timeStamp() {
    ks::platform::CalendarDate date;
    ks::platform::TimeOfDay time;
    // A damaged file still has to be moved when the clock cannot be read, so a fixed word takes
    // the place of the time; asideName() adds a number if that name is in use.
    if (!ks::platform::localDate(date) || !ks::platform::localTimeOfDay(time))
        return "unknown-time";
    char stamp[32];
    // Padded with zeros, so that names sort by time: 7 March 2025 at 09:05:02 gives
    // 20250307-090502.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", date.year, date.month, date.day, time.hours,
                  time.minutes, time.seconds);
    return stamp;
}

} // namespace

std::string HighScoreFile::defaultPath() {
    if (const std::string named = variable(FILE_VARIABLE); !named.empty())
        return named;
    const std::string data = ks::platform::userFolder("XDG_DATA_HOME", ".local/share");
    // Without a data folder the path stays empty; adding the rest to it would name a file at the
    // root of the disk.
    return data.empty() ? "" : data + "/kestrune/scores.txt";
}

HighScoreFile::HighScoreFile(std::string path) : m_path(std::move(path)) {}

int HighScoreFile::load(HighScoreTable& table) {
    if (m_path.empty()) {
        log().writeLog(
            "HighScoreFile::load(): Warning! Neither %s, XDG_DATA_HOME nor HOME is set; scores are not kept.",
            FILE_VARIABLE);
        m_writable = false;
        return -1;
    }
    switch (ks::platform::pathKind(m_path)) {
    case ks::platform::PathKind::NONE:
        log().writeLog(2, "HighScoreFile::load(): No score file '%s' yet.", m_path.c_str());
        // Saving stays on: the first save creates the file.
        return 0;
    case ks::platform::PathKind::FILE: break;
    default:
        log().writeLog("HighScoreFile::load(): Error! '%s' is not a file; scores are not kept.", m_path.c_str());
        // Whatever else is at the path, such as a folder, is not renamed as a damaged table would
        // be; it stays, and save() stops at its first test.
        m_writable = false;
        return -1;
    }
    std::string text;
    if (!WholeFile::read(m_path, MAX_FILE_SIZE, text))
        return setAside("it cannot be read or is too long");
    std::string error;
    if (table.parse(text, error) != 0)
        return setAside(error);
    log().writeLog(2, "HighScoreFile::load(): %zu scores read from '%s'.", table.entries().size(), m_path.c_str());
    return 0;
}

int HighScoreFile::save(const HighScoreTable& table) {
    if (!m_writable) {
        log().writeLog("HighScoreFile::save(): Warning! Scores are not kept this time; '%s' is left as it is.",
                       m_path.c_str());
        return -1;
    }
    // A failure below leaves m_writable on and the table in memory complete, so the next save
    // tries again with the same entries.
    const WholeFile::Replacement replacement = WholeFile::replace(m_path, table.toText());
    if (!replacement.succeeded()) {
        log().writeLog("HighScoreFile::save(): Error! Cannot %s for '%s': %s. The scores of this game are not kept.",
                       replacement.failed_step, m_path.c_str(), replacement.error.c_str());
        return -1;
    }
    // The new file is whole either way; only a crash just now could bring
    // the old one back.
    if (!replacement.folder_sync_error.empty())
        log().writeLog(2, "HighScoreFile::save(): Cannot sync folder '%s': %s.", WholeFile::folderOf(m_path).c_str(),
                       replacement.folder_sync_error.c_str());
    log().writeLog(2, "HighScoreFile::save(): %zu scores written to '%s'.", table.entries().size(), m_path.c_str());
    return 0;
}

int HighScoreFile::setAside(const std::string& reason) {
    const std::string aside = asideName();
    if (ks::platform::renameFile(m_path, aside) != 0) {
        log().writeLog(
            "HighScoreFile::load(): Error! '%s' is not a score table (%s) and cannot be moved aside (%s); it "
            "is left as it is and scores are not kept this time.",
            m_path.c_str(), reason.c_str(), ks::platform::lastFileError().c_str());
        // The damaged file still holds the path, and a save would destroy its only copy.
        m_writable = false;
        return -1;
    }
    log().writeLog("HighScoreFile::load(): Error! '%s' is not a score table (%s); it is kept as '%s' and the table "
                   "starts empty.",
                   m_path.c_str(), reason.c_str(), aside.c_str());
    // Still -1, as no table was read, but m_writable stays on: the path is free and the next save
    // starts a new file there.
    return -1;
}

std::string HighScoreFile::asideName() const {
    const std::string base = m_path + ".corrupt-" + timeStamp();
    std::string name = base;
    // A second damaged file within the same second gets the ending -2, the next -3.
    for (int n = 2; ks::platform::pathKind(name) != ks::platform::PathKind::NONE; ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

} // namespace shooter
