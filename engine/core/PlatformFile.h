#pragma once

#include <string>

namespace ks::platform {

// File calls for data that must survive a crash: a file is written under a
// temporary name, synced to disk and renamed over the old one, so that a
// reader finds either the old file or the new one, never a mixture. Each call
// returns 0 on success and -1 on failure; lastFileError() then says why.

/// Creates the folder and every missing folder above it. A folder that is
/// already there is a success; a file in its place is not.
int makeDirectories(const std::string& path);

/// Writes the text as the whole content of the file (created, or emptied
/// first) and returns once the system has it on disk.
int writeFileSynced(const std::string& path, const std::string& text);

/// Gives the file the new name in one step, replacing any file of that name.
/// Both names must be in the same file system (the same folder, say).
int renameFile(const std::string& from, const std::string& to);

/// Puts the folder's list of names on disk, so that a rename in it is kept.
int syncDirectory(const std::string& path);

/// What is there under the name.
enum class PathKind { NONE, FILE, DIRECTORY, OTHER };
/// What is under the name, NONE when nothing is (or it cannot be looked at).
PathKind pathKind(const std::string& path);

/// The system's words for the error of the last call above that failed.
std::string lastFileError();

} // namespace ks::platform
