#include "tests/support/XServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace kstest {

namespace {

// Long enough for a server started on a loaded machine.
constexpr int START_TIMEOUT_MS = 30000;

// The display number the server writes once it takes connections, or empty
// when it ends or says nothing in time.
std::string readDisplayNumber(int fd) {
    std::string number;
    pollfd waiting{fd, POLLIN, 0};
    while (::poll(&waiting, 1, START_TIMEOUT_MS) == 1) {
        char c = 0;
        if (::read(fd, &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    return number;
}

} // namespace

XServer::XServer() {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0)
        return;
    const std::string fd_argument = std::to_string(pipe_fds[1]);
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(pipe_fds[0]);
        // The server ends with the test, however the test ends.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Its messages would only clutter the test's output, and a server
        // holding the test's output open would keep ctest waiting for it.
        const int null_fd = ::open("/dev/null", O_WRONLY);
        if (null_fd >= 0) {
            ::dup2(null_fd, STDOUT_FILENO);
            ::dup2(null_fd, STDERR_FILENO);
        }
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd_argument.c_str(), "-noreset", "-screen", "0", "1280x1024x24",
                 "-nolisten", "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipe_fds[1]);
    if (m_pid > 0) {
        const std::string number = readDisplayNumber(pipe_fds[0]);
        if (!number.empty()) {
            m_display = ":" + number;
            ::setenv("DISPLAY", m_display.c_str(), 1);
        }
    }
    ::close(pipe_fds[0]);
}

XServer::~XServer() {
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
}

} // namespace kstest
