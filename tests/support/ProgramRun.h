#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kstest {

// What a program run to its end left: its exit status (-1 when it did not
// exit normally) and what it wrote.
struct ProgramRun {
    int status = -1;
    std::string output;
};

// Runs a program with the arguments in the working folder (the current one
// when empty) and collects its standard output, and its standard error too
// when asked.
ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder = {}, bool with_errors = false);

} // namespace kstest
