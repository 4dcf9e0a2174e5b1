#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kstest {

// A program started as a child process, with chosen changes to its
// environment and its own working folder. A child still running when the
// object goes is killed, so a failed test never leaves a program behind.
class GameProcess {
public:
    // Environment changes: a value replaces the variable, nullopt removes it.
    using Environment = std::map<std::string, std::optional<std::string>>;

    GameProcess(const std::filesystem::path& program, const std::filesystem::path& workingFolder,
                const Environment& environment, const std::vector<std::string>& arguments = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return m_pid > 0; }
    bool running();
    // Sends the signal to the program while it runs.
    void signal(int signal_number);
    // The exit status once the program has exited, or nullopt when it is
    // still running after the timeout (or was ended by a signal).
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);

private:
    pid_t m_pid = -1;
    bool m_reaped = false;
    int m_status = 0;
};

} // namespace kstest
