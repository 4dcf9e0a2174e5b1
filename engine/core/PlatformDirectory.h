#pragma once

#include <string>

namespace ks::platform {

/// The process's current working directory, or "(unknown)" when it cannot be
/// read (for example when it was removed).
std::string workingDirectory();

/// Makes the folder the process's working directory: 0, or -1 when it cannot.
int changeDirectory(const std::string& path);

/// The full name of the running program's file, or "" when the system does
/// not say.
std::string executablePath();

/// One of the user's folders by the desktop's rules: the folder named by the
/// environment variable (XDG_DATA_HOME, XDG_STATE_HOME) when it is an
/// absolute path, which is the only kind the rules accept, else the folder
/// under HOME (".local/share", ".local/state"); "" when neither is set.
std::string userFolder(const char* variable, const char* under_home);

} // namespace ks::platform
