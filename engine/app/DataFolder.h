#pragma once

#include "engine/core/PlatformDirectory.h"

#include <string>

namespace ks {

// Where a game finds its data when it is installed. Installed under a
// prefix, a game keeps its data (settings, font, sprites, sounds) in
// <prefix>/share/<name>, beside the <prefix>/bin that holds the program.
// Started from a folder without a settings file, the program moves into that
// data folder, so that the data is found by the same relative names as in a
// checkout, and its log (with whatever the game keeps beside it) goes to the
// user's state folder, $XDG_STATE_HOME/<name> or ~/.local/state/<name>, so
// that it writes nothing into the folder it was started from nor into the
// prefix. Started from a folder with a settings file (a checkout's data
// folder), or with no data installed, everything stays as it is.
class DataFolder {
public:
    // The game's name under share/ and the state folder; empty: the name of
    // the program's file. The program is the running one unless named.
    explicit DataFolder(const std::string& name, const std::string& program = platform::executablePath());

    // The installed data folder, or "" when the program has none.
    const std::string& getInstalledFolder() const { return m_installed_folder; }
    // The user's folder for the game's own files, or "" when neither
    // XDG_STATE_HOME nor HOME is set.
    const std::string& getStateFolder() const { return m_state_folder; }

    // True when the program should take its data from the installed folder:
    // there is one, and the working directory holds no settings file.
    bool shouldEnter() const;

    // Moves into the installed data folder and sends the log to the state
    // folder (made when missing; without one, to the folder the program was
    // started from). The file names in KESTRUNE_CONFIG and
    // KESTRUNE_LOG are made absolute first, so that they keep naming the
    // files the user meant. 0, or -1 (on standard error) when the folder
    // cannot be entered.
    int enter() const;

    // The file's name as seen from the working directory of now: names that
    // are not absolute are taken from here.
    static std::string anchored(const std::string& file);

private:
    std::string m_name;
    std::string m_installed_folder;
    std::string m_state_folder;
};

} // namespace ks
