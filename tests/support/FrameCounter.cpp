#include "tests/support/FrameCounter.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

namespace kstest {

namespace {

// Damage reported within this many milliseconds of a frame belongs to the
// same frame: a frame may reach the window in several requests, while two
// frames of the game's loop lie a step apart (33 ms by default).
constexpr unsigned long SAME_FRAME_MS = 4;

} // namespace

FrameCounter::FrameCounter(unsigned long window) {
    m_display = XOpenDisplay(nullptr);
    if (!m_display)
        return;
    int error_base = 0;
    if (!XDamageQueryExtension(m_display, &m_event_base, &error_base)) {
        XCloseDisplay(m_display);
        m_display = nullptr;
        return;
    }
    XDamageCreate(m_display, window, XDamageReportRawRectangles);
    XSync(m_display, False);
}

int FrameCounter::countFrames() {
    int frames = 0;
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type != m_event_base + XDamageNotify)
            continue;
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        if (damage.timestamp - m_last_damage_time > SAME_FRAME_MS)
            ++frames;
        m_last_damage_time = damage.timestamp;
    }
    return frames;
}

FrameCounter::~FrameCounter() {
    // Closing the connection frees the damage object, unless the window
    // took it along when it went; destroying it here could find it gone.
    if (m_display)
        XCloseDisplay(m_display);
}

bool FrameCounter::waitForFrames(int count, std::chrono::milliseconds timeout) {
    if (!m_display)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Frames presented before now do not count: a round trip brings every
    // report the server has made so far, and they only note their time, so
    // that the rest of a frame begun before now is not taken for a new one.
    XSync(m_display, False);
    countFrames();
    int frames = 0;
    while (frames < count) {
        frames += countFrames();
        if (frames >= count)
            return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
        ::poll(&connection, 1, static_cast<int>(left.count()));
    }
    return true;
}

} // namespace kstest
