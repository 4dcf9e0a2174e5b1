#include "tests/support/GameProcess.h"

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kstest {

GameProcess::GameProcess(const std::filesystem::path& program, const std::filesystem::path& workingFolder,
                         const Environment& environment, const std::vector<std::string>& arguments) {
    // Made before the fork: the child only calls what is safe there.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    m_pid = fork();
    if (m_pid != 0)
        return;
    // In the child: only async-signal-safe work would be strictly right here,
    // but the test process is single-threaded, so the C library is usable.
    for (const auto& [name, value] : environment) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    if (chdir(workingFolder.c_str()) != 0)
        _exit(127);
    execv(program.c_str(), argv.data());
    _exit(127);
}

GameProcess::~GameProcess() {
    if (started() && running()) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &m_status, 0);
    }
}

bool GameProcess::running() {
    if (!started() || m_reaped)
        return false;
    if (waitpid(m_pid, &m_status, WNOHANG) == m_pid)
        m_reaped = true;
    return !m_reaped;
}

void GameProcess::signal(int signal_number) {
    if (running())
        kill(m_pid, signal_number);
}

std::optional<int> GameProcess::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (running()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!m_reaped || !WIFEXITED(m_status))
        return std::nullopt;
    return WEXITSTATUS(m_status);
}

} // namespace kstest
