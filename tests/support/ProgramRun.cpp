/*
 * Runs a program through the shell and collects its output and exit status, quoting every path and
 * argument so that the shell passes them on unchanged.
 */
#include "tests/support/ProgramRun.h"

#include <cstdio>
#include <sys/wait.h>

namespace kstest {

namespace {

// The text in single quotes for the shell, quotes within it escaped.
std::string quoted(const std::string& text) {
    std::string result = "'";
    // A quote closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

} // namespace

ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder, bool with_errors) {
    std::string command;
    if (!folder.empty())
        command = "cd " + quoted(folder.string()) + " && ";
    command += quoted(program.string());
    for (const std::string& argument : arguments)
        command += " " + quoted(argument);
    if (with_errors)
        command += " 2>&1";
    ProgramRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    std::size_t read = 0;
    // Reading to the end before pclose keeps the program from blocking on a full pipe.
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, read);
    const int status = pclose(pipe);
    // A shell ended by a signal, or a failed pclose, gives -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace kstest
