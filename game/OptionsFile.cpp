/*
 * Carries PlayerOptions between runs as one small text file; PlayerOptions knows the format and
 * WholeFile does the reading and replacing. An object holds nothing but its path and, unlike
 * HighScoreFile, remembers no failed load, so a later save goes ahead and replaces a file that was
 * refused.
 */
#include "game/OptionsFile.h"

#include "engine/core/LogManager.h"
#include "engine/core/PlatformFile.h"
#include "game/HighScoreFile.h"
#include "game/WholeFile.h"

#include <cstdlib>
#include <utility>

namespace shooter {

namespace {

// The options are a few lines; anything much longer is not them, and is not
// read into memory whole.
const std::size_t MAX_OPTIONS_SIZE = 4096;

} // namespace

std::string OptionsFile::defaultPath() {
    // A variable set to nothing counts as unset; the pointer is tested before it is read.
    if (const char* named = std::getenv(FILE_VARIABLE); named && *named)
        return named;
    // The options follow the score file: with KESTRUNE_SCORES set to /tmp/a/my.txt they are in
    // /tmp/a/options.txt.
    const std::string scores = HighScoreFile::defaultPath();
    return scores.empty() ? "" : WholeFile::folderOf(scores) + "/options.txt";
}

OptionsFile::OptionsFile(std::string path) : m_path(std::move(path)) {}

int OptionsFile::load(PlayerOptions& options) const {
    ks::LogManager& log = ks::LogManager::getInstance();
    if (m_path.empty()) {
        log.writeLog(1, "OptionsFile::load(): No data folder; the options are not kept.");
        // Having no place to read from is no failure here, whereas save() returns -1 for it, since
        // the player's changes are lost.
        return 0;
    }
    if (ks::platform::pathKind(m_path) == ks::platform::PathKind::NONE) {
        log.writeLog(2, "OptionsFile::load(): No options file '%s' yet; the default options apply.", m_path.c_str());
        return 0;
    }
    std::string text;
    // The reason for a failed read, set beforehand because read() gives none; parse() takes the
    // same string for its own reason and runs only after a read that worked.
    std::string error = "it cannot be read or is too long";
    if (!WholeFile::read(m_path, MAX_OPTIONS_SIZE, text) || options.parse(text, error) != 0) {
        log.writeLog("OptionsFile::load(): Error! '%s' is ignored (%s); the default options apply.", m_path.c_str(),
                     error.c_str());
        return -1;
    }
    log.writeLog(2, "OptionsFile::load(): Options read from '%s'.", m_path.c_str());
    return 0;
}

int OptionsFile::save(const PlayerOptions& options) const {
    ks::LogManager& log = ks::LogManager::getInstance();
    if (m_path.empty()) {
        log.writeLog("OptionsFile::save(): Warning! No data folder; the options are not kept.");
        return -1;
    }
    const WholeFile::Replacement replacement = WholeFile::replace(m_path, options.toText());
    if (!replacement.succeeded()) {
        log.writeLog("OptionsFile::save(): Error! Cannot %s for '%s': %s. The options are not kept.",
                     replacement.failed_step, m_path.c_str(), replacement.error.c_str());
        return -1;
    }
    log.writeLog(2, "OptionsFile::save(): Options written to '%s'.", m_path.c_str());
    return 0;
}

} // namespace shooter
