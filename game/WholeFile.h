#pragma once

#include <cstddef>
#include <string>

namespace shooter {

// A small file that the game keeps between runs (the score tables, the
// player's options), read whole and replaced whole or not at all: the new
// text is written under a temporary name beside the file, synced, and
// renamed over the old file, so that a crash or a full disk leaves the old
// text or the new one, never a part of either.
class WholeFile {
public:
    // How a replacement went.
    struct Replacement {
        // The step that failed ("make the folder", "write", "rename"), or
        // null when the file was replaced.
        const char* failed_step = nullptr;
        // The system's words for the failure.
        std::string error;
        // After a replacement, the system's words when the folder could not
        // be synced (only a crash just then could bring the old file back);
        // empty when it was.
        std::string folder_sync_error;

        bool succeeded() const { return failed_step == nullptr; }
    };

    // Where a replacement writes before its rename: the path with ".tmp".
    static std::string temporaryPathOf(const std::string& path) { return path + ".tmp"; }
    // The folder that holds the file: "." for a bare name.
    static std::string folderOf(const std::string& path);

    // The file's text; false when it cannot be read or is longer than
    // max_size (a file of some other kind, not one of the game's).
    static bool read(const std::string& path, std::size_t max_size, std::string& text);
    // Replaces the file with the text, making its folder first and syncing
    // it after. On failure the temporary file is removed and the old file is
    // as it was.
    static Replacement replace(const std::string& path, const std::string& text);
};

} // namespace shooter
