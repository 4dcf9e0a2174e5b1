/*
 * Works out from the program's path and name where its installed data and its user's state folder
 * lie, and moves the process there on request. The constructor fills both folder members, where
 * empty means there is none, and shouldEnter and enter act on them. Since enter changes the
 * environment, the log's folder and the working directory for the whole process, shouldEnter must
 * be asked first.
 */
#include "engine/app/DataFolder.h"

#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/core/PlatformDirectory.h"
#include "engine/core/PlatformFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace ks {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// <prefix>/share/<name> for a program in <prefix>/bin, when it is a folder.
std::string installedFolderOf(const std::filesystem::path& program, const std::string& name) {
    const std::filesystem::path bin = program.parent_path();
    // With the name "rogue", /usr/bin/rogue leads to /usr/share/rogue; a program in a folder not
    // called bin counts as not installed.
    if (bin.filename() != "bin")
        return "";
    const std::string folder = (bin.parent_path() / "share" / name).string();
    return platform::pathKind(folder) == platform::PathKind::DIRECTORY ? folder : "";
}

std::string stateFolderOf(const std::string& name) {
    const std::string state = platform::userFolder("XDG_STATE_HOME", ".local/state");
    return state.empty() ? "" : state + "/" + name;
}

void anchorVariable(const char* name) {
    if (const std::string value = variable(name); !value.empty())
        setenv(name, DataFolder::anchored(value).c_str(), 1);
}

} // namespace

DataFolder::DataFolder(const std::string& name, const std::string& program) {
    m_name = name.empty() ? std::filesystem::path(program).filename().string() : name;
    // An empty name would make the path end at the share folder itself, so both folders then stay
    // empty.
    if (!program.empty() && !m_name.empty())
        m_installed_folder = installedFolderOf(program, m_name);
    if (!m_name.empty())
        m_state_folder = stateFolderOf(m_name);
}

bool DataFolder::shouldEnter() const {
    return !m_installed_folder.empty() && platform::pathKind(Config::DEFAULT_FILE) == platform::PathKind::NONE;
}

int DataFolder::enter() const {
    // Both calls, and the log's fallback below, read the working directory, so they must come
    // before changeDirectory makes that the data folder.
    anchorVariable("KESTRUNE_CONFIG");
    anchorVariable("KESTRUNE_LOG");
    // Without a state folder the log stays where the program was started, as
    // it would in a checkout, rather than going into the installed data.
    const bool have_state = !m_state_folder.empty() && platform::makeDirectories(m_state_folder) == 0;
    LogManager::getInstance().setFolder(have_state ? m_state_folder : platform::workingDirectory());
    if (platform::changeDirectory(m_installed_folder) != 0) {
        std::fprintf(stderr, "Cannot enter the game's data folder '%s'.\n", m_installed_folder.c_str());
        return -1;
    }
    return 0;
}

std::string DataFolder::anchored(const std::string& file) {
    if (file.empty() || file[0] == '/')
        return file;
    return platform::workingDirectory() + "/" + file;
}

} // namespace ks
