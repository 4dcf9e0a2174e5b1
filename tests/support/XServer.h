#pragma once

#include <sys/types.h>

#include <string>

namespace kstest {

// An X server of the test's own (Xvfb, 1280 x 1024 at 24 bits), so that
// window tests run side by side without seeing each other's windows, keys or
// focus. The server picks a free display number itself (-displayfd), which
// avoids the race of several tests choosing the same one; DISPLAY names it
// from then on. It never resets: a server that resets whenever its last
// client leaves refuses connections while it does, and a test's waits
// connect and leave again and again while the program under test connects.
// The server ends when the object goes, or when the process that started it
// ends, however it ends.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Whether the server came up and takes connections.
    bool running() const { return !m_display.empty(); }
    // ":N", or empty when no server could be started.
    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

} // namespace kstest
