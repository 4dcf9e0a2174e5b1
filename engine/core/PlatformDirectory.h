#pragma once

#include <string>

namespace ks::platform {

// The process's current working directory, or "(unknown)" when it cannot be
// read (for example when it was removed).
std::string workingDirectory();

// Makes the folder the process's working directory: 0, or -1 when it cannot.
int changeDirectory(const std::string& path);

// The full name of the running program's file, or "" when the system does
// not say.
std::string executablePath();

} // namespace ks::platform
