#pragma once

#include "engine/app/SystemLoopTimer.h"

#include <cstdint>

namespace ks {

/// Keeps the game loop at its frame time: each step is timed from beginStep,
/// and finishStep sleeps away what is left of the frame. Time overslept in one
/// step is carried into the next step's sums (the adjustment), and a step that
/// runs over its frame time is reported. Sums are in 64-bit microseconds, so
/// no configured frame time can overflow them.
class FramePacer {
public:
    /// A pacer that reads the system's timer.
    FramePacer();

    /// Reads time from the given timer from now on; null means the system's.
    void setTimer(LoopTimer* p_timer);

    /// Forgets any adjustment, as at the start of a game loop.
    void reset() { m_adjust = 0; }
    /// Starts timing a step.
    void beginStep();
    /// Microseconds since the step began.
    int elapsed() const { return m_p_timer->elapsed(); }
    /// The whole milliseconds that path finding may use in this step: 95 % of
    /// what is left of the frame, which may be zero or negative.
    int pathBudget(int frame_time) const;
    /// Sleeps the rest of the frame, or reports a step that ran over.
    void finishStep(int frame_time, int step_count);

    /// Microseconds overslept in the last step, taken off the next one.
    std::int64_t getAdjust() const { return m_adjust; }

private:
    std::int64_t timeLeft(int frame_time, int split) const;

    SystemLoopTimer m_system_timer;
    LoopTimer* m_p_timer;
    std::int64_t m_adjust = 0;
};

} // namespace ks
