#pragma once

#include <chrono>

// The X client library's connection type, kept out of this header.
struct _XDisplay;

namespace kstest {

// Counts the frames another program presents in its window, through the X
// server's DAMAGE extension: each presented frame draws into the window.
// The engine presents a frame in every step whose picture changed, and at
// least every 15th step when it did not (a paused game, a still title), so
// frames tell a test that the game has taken steps, without a clock: once a
// frame has been presented after an input reached the window, the step
// after it has read that input.
class FrameCounter {
public:
    // Watches the window's frames.
    explicit FrameCounter(unsigned long window);
    ~FrameCounter();
    FrameCounter(const FrameCounter&) = delete;
    FrameCounter& operator=(const FrameCounter&) = delete;

    bool watching() const { return m_display != nullptr; }

    // Waits until the window has presented count frames from now. False
    // when the time is up first.
    bool waitForFrames(int count, std::chrono::milliseconds timeout = std::chrono::seconds(30));

private:
    // Takes the damage reported so far: the frames that began in it.
    int countFrames();

    ::_XDisplay* m_display = nullptr;
    int m_event_base = 0;
    unsigned long m_last_damage_time = 0;
};

} // namespace kstest
