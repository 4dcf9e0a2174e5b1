#pragma once

namespace ks {

/// Where the game loop reads its time and sleeps. The engine uses the system
/// clock (SystemLoopTimer); tests hand in a scripted timer so that the loop's
/// pacing can be checked without real waiting.
class LoopTimer {
public:
    /// Timers are used through this base.
    virtual ~LoopTimer() = default;

    /// Microseconds since the lap began; starts a new lap.
    virtual int lap() = 0;
    /// Microseconds since the lap began.
    virtual int elapsed() = 0;
    /// Sleeps whole milliseconds.
    virtual void sleepMilliseconds(int milliseconds) = 0;
};

} // namespace ks
