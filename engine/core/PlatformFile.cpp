/*
 * Wraps the POSIX file calls needed to replace a file without losing the old one. A caller makes
 * the folder, writes and syncs a temporary file, renames it over the target and then syncs the
 * folder. Failures go through failed(), which keeps the error number in one variable shared by the
 * whole process until lastFileError() puts it into words. A later success does not clear it, so it
 * is worth reading only after a -1.
 */
#include "engine/core/PlatformFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ks::platform {

namespace {

int g_last_error = 0;

int failed() {
    // errno is copied at once, because later system calls may overwrite it.
    g_last_error = errno;
    return -1;
}

// Folders the game makes are private to the user, as the desktop's data
// folders are.
const mode_t FOLDER_MODE = 0700;
const mode_t FILE_MODE = 0644;

int makeOneDirectory(const std::string& path) {
    // EEXIST also comes back when a plain file has the name; makeDirectories checks the final path
    // for that.
    if (mkdir(path.c_str(), FOLDER_MODE) == 0 || errno == EEXIST)
        return 0;
    return failed();
}

int writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t result = write(fd, text.data() + written, text.size() - written);
        // Interrupted by a signal before anything was written: the same remainder is tried again.
        if (result < 0 && errno == EINTR)
            continue;
        if (result < 0)
            return failed();
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        written += static_cast<std::size_t>(result);
    }
    return 0;
}

} // namespace

// For "/a/b/c" the loop makes "/a" and "/a/b", and the call after it makes "/a/b/c".
int makeDirectories(const std::string& path) {
    // Every folder on the way down, from the first below the root.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        if (makeOneDirectory(path.substr(0, slash)) != 0)
            return -1;
    if (makeOneDirectory(path) != 0)
        return -1;
    if (pathKind(path) != PathKind::DIRECTORY) {
        // An existing file raised no error in makeOneDirectory, so the reason is set by hand.
        g_last_error = ENOTDIR;
        return -1;
    }
    return 0;
}

int writeFileSynced(const std::string& path, const std::string& text) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, FILE_MODE);
    if (fd < 0)
        return failed();
    int result = writeAll(fd, text);
    if (result == 0 && fsync(fd) != 0)
        result = failed();
    // The descriptor is closed even after a failure, but a close error is recorded only when
    // nothing failed earlier, so the first cause is the one reported.
    if (close(fd) != 0 && result == 0)
        result = failed();
    return result;
}

int renameFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : failed();
}

int syncDirectory(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return failed();
    // The error is saved before close, which could change errno.
    const int result = fsync(fd) == 0 ? 0 : failed();
    close(fd);
    return result;
}

// stat follows symbolic links, so a link to a folder counts as a folder.
PathKind pathKind(const std::string& path) {
    struct stat facts {};
    if (stat(path.c_str(), &facts) != 0)
        return PathKind::NONE;
    if (S_ISREG(facts.st_mode))
        return PathKind::FILE;
    if (S_ISDIR(facts.st_mode))
        return PathKind::DIRECTORY;
    return PathKind::OTHER;
}

std::string lastFileError() { return std::strerror(g_last_error); }

} // namespace ks::platform
