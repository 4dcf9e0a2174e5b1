/*
 * Divides a step's frame time between work, path finding and sleep. beginStep marks the start;
 * pathBudget and finishStep measure the time used since then and both subtract m_adjust, the
 * oversleep left by the previous finishStep.
 */
#include "engine/app/FramePacer.h"

#include "engine/core/LogManager.h"

#include <algorithm>
#include <climits>

namespace ks {

namespace {
const float PATH_BUDGET_FACTOR = 0.95f;
}

FramePacer::FramePacer() : m_p_timer(&m_system_timer) {}

void FramePacer::setTimer(LoopTimer* p_timer) { m_p_timer = p_timer ? p_timer : &m_system_timer; }

void FramePacer::beginStep() { m_p_timer->lap(); }

std::int64_t FramePacer::timeLeft(int frame_time, int split) const {
    return static_cast<std::int64_t>(frame_time) * 1000 - split - m_adjust;
}

int FramePacer::pathBudget(int frame_time) const {
    const float left = static_cast<float>(timeLeft(frame_time, m_p_timer->elapsed()));
    return static_cast<int>(left * PATH_BUDGET_FACTOR / 1000.0f);
}

void FramePacer::finishStep(int frame_time, int step_count) {
    const int split = m_p_timer->elapsed();
    const std::int64_t planned = timeLeft(frame_time, split);
    if (planned > 0) {
        const int before = m_p_timer->elapsed();
        // Whole milliseconds only, rounded down: 21500 planned sleeps 21. The clamp keeps a huge
        // frame time within int.
        m_p_timer->sleepMilliseconds(static_cast<int>(std::min<std::int64_t>(planned / 1000, INT_MAX)));
        const int after = m_p_timer->elapsed();
        // If 21500 was planned and 23000 passed, 1500 is carried over; a sleep that ends early
        // carries nothing.
        const std::int64_t overslept = static_cast<std::int64_t>(after) - before - planned;
        m_adjust = overslept > 0 ? overslept : 0;
        return;
    }
    // The step used up its time. Right after an oversleep that is expected
    // and only clears the adjustment; otherwise it is worth a warning.
    if (m_adjust != 0) {
        m_adjust = 0;
        return;
    }
    // Step number 0 is not reported, nor is any step when the frame time is zero.
    if (frame_time > 0 && step_count > 0)
        LogManager::getInstance().writeLog("GameManager::run(): Can't keep up! frame_time %d ms, split %d ms",
                                           frame_time, split / 1000);
}

} // namespace ks
