/*
 * Asks the system for folders and the program's own path, turning each failure into a fixed string
 * or -1.
 */
#include "engine/core/PlatformDirectory.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace ks::platform {

std::string workingDirectory() {
    char buffer[PATH_MAX];
    if (!getcwd(buffer, sizeof buffer))
        return "(unknown)";
    return buffer;
}

int changeDirectory(const std::string& path) { return chdir(path.c_str()) == 0 ? 0 : -1; }

std::string userFolder(const char* variable, const char* under_home) {
    // A relative value counts as unset, so the search goes on to HOME: "/home/user" with
    // ".local/share" gives "/home/user/.local/share".
    if (const char* folder = std::getenv(variable); folder && folder[0] == '/')
        return folder;
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        return std::string(home) + "/" + under_home;
    return "";
}

std::string executablePath() {
    char buffer[PATH_MAX];
    // readlink adds no terminating zero, so the string below is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return "";
    return std::string(buffer, static_cast<std::size_t>(length));
}

} // namespace ks::platform
