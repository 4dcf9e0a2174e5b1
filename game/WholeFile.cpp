/*
 * Reads a small file whole, and replaces one through a temporary file and a rename. replace() runs
 * its steps as a chain in which the first failure names itself and skips the rest.
 */
#include "game/WholeFile.h"

#include "engine/core/PlatformDirectory.h"
#include "engine/core/PlatformFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace shooter {

std::string WholeFile::folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // "/a.txt" gives "/" instead of an empty name; "saves/a.txt" gives "saves".
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WholeFile::read(const std::string& path, std::size_t max_size, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in.rdbuf()), {});
    return !in.bad() && text.size() <= max_size;
}

WholeFile::Replacement WholeFile::replace(const std::string& path, const std::string& text) {
    Replacement result;
    const std::string folder = folderOf(path);
    const std::string temporary = temporaryPathOf(path);
    if (ks::platform::makeDirectories(folder) != 0)
        result.failed_step = "make the folder";
    else if (ks::platform::writeFileSynced(temporary, text) != 0)
        result.failed_step = "write";
    else if (ks::platform::renameFile(temporary, path) != 0)
        result.failed_step = "rename";
    if (!result.succeeded()) {
        // Fetched before the removal, which could change the last error.
        result.error = ks::platform::lastFileError();
        std::remove(temporary.c_str());
        return result;
    }
    // The rename is done by now, so a failure here still leaves succeeded() true.
    if (ks::platform::syncDirectory(folder) != 0)
        result.folder_sync_error = ks::platform::lastFileError();
    return result;
}

} // namespace shooter
