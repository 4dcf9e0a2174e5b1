#pragma once

// A program started in a pseudo-terminal of its own, as a terminal emulator
// starts it: what it draws is read from the master side and keys are typed
// into it. The program is killed if it still runs when this goes.
#include <csignal>
#include <filesystem>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kstest {

class PseudoTerminal {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    // Runs the program from the folder in a terminal of 100 x 30 cells that
    // says it is an xterm with 256 colours, with the variables set.
    PseudoTerminal(const std::filesystem::path& program, const std::filesystem::path& folder,
                   const Environment& environment) {
        winsize size{};
        size.ws_col = 100;
        size.ws_row = 30;
        m_pid = forkpty(&m_master, nullptr, nullptr, &size);
        if (m_pid != 0)
            return;
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        setenv("TERM", "xterm-256color", 1);
        for (const auto& [name, value] : environment)
            setenv(name.c_str(), value.c_str(), 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    ~PseudoTerminal() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_master >= 0)
            close(m_master);
    }

    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool started() const { return m_pid > 0; }
    int master() const { return m_master; }
    pid_t pid() const { return m_pid; }
    // The program has ended and been waited for: nothing is left to kill.
    void ended() { m_pid = -1; }

private:
    int m_master = -1;
    pid_t m_pid = -1;
};

} // namespace kstest
