/*
 * Runs a built tool through the shell and returns its two output streams apart. popen carries only
 * one stream, so standard output comes through the pipe while standard error goes to a temporary
 * file. That file is read back and removed once the tool has ended.
 */
#include "tests/support/ToolRun.h"

#include "tests/support/TestEnvironment.h"

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace kstest {

namespace {

// Single quotes keep blanks and the shell's special characters in paths and
// arguments as they are; a quote within is closed, escaped and reopened.
std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

ToolRun runTool(const std::string& tool, const std::vector<std::string>& arguments,
                const std::filesystem::path& folder) {
    ToolRun run;
    std::string errors_file = (std::filesystem::temp_directory_path() / "tool-errors-XXXXXX").string();
    const int errors_fd = mkstemp(errors_file.data());
    if (errors_fd < 0)
        return run;
    // Only the unique name is needed; the shell opens the file itself.
    close(errors_fd);

    std::string command = shellQuoted((binaryDir() / tool).string());
    for (const std::string& argument : arguments)
        command += " " + shellQuoted(argument);
    command += " 2>" + shellQuoted(errors_file);
    // A failed cd ends the command at the &&, so the tool never runs in the wrong folder.
    if (!folder.empty())
        command = "cd " + shellQuoted(folder.string()) + " && " + command;

    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t read = 0;
        // Reading must reach the end before pclose, which closes the pipe and would cut off a tool
        // still writing.
        while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            run.output.append(buffer, read);
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    run.errors = readFile(errors_file);
    std::filesystem::remove(errors_file);
    return run;
}

} // namespace kstest
