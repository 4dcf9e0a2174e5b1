#include "engine/presentation/PlatformDisplay.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace ks::platform {

namespace {

// A server that is resetting after its last client left refuses connections
// for a fraction of a second; a few tries spaced out cover that.
constexpr int CONNECT_TRIES = 5;
constexpr std::chrono::milliseconds RETRY_PAUSE(100);

} // namespace

DisplayConnection::DisplayConnection() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return;
    for (int attempt = 0; attempt < CONNECT_TRIES; attempt++) {
        if (attempt > 0)
            std::this_thread::sleep_for(RETRY_PAUSE);
        m_display = XOpenDisplay(name);
        if (m_display)
            return;
    }
}

DisplayConnection::~DisplayConnection() {
    if (m_display)
        XCloseDisplay(m_display);
}

} // namespace ks::platform
