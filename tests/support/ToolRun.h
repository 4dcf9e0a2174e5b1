#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kstest {

// What one run of a command-line tool printed and how it ended.
struct ToolRun {
    // The exit status, or -1 when the tool did not exit normally.
    int status = -1;
    std::string output;
    std::string errors;
};

// Runs a tool the build made (by its file name in the build folder) with the
// arguments, in the folder given or else in the test's own, and waits for it.
ToolRun runTool(const std::string& tool, const std::vector<std::string>& arguments,
                const std::filesystem::path& folder = {});

} // namespace kstest
