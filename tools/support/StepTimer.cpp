/*
 * Collects the raw timings of a loop run from inside the loop, as an object that receives step
 * events. eventHandler stores one time stamp per step and ends the game after the last;
 * measurement then turns neighbouring stamps into periods.
 */
#include "tools/support/StepTimer.h"

#include "engine/app/GameManager.h"
#include "engine/core/EventStep.h"

#include <sys/resource.h>

namespace {

double processorSecondsUsed() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

StepTimer::StepTimer(int steps, Start start) : m_steps(steps), m_started(start == Start::AT_ONCE) {
    setType("StepTimer");
    setSolidness(ks::SPECTRAL);
    registerInterest(ks::STEP_EVENT);
    // Room for every stamp up front, so that no reallocation falls into the timed steps.
    m_starts.reserve(static_cast<size_t>(steps) + 1);
}

int StepTimer::eventHandler(const ks::Event* p_event) {
    if (!p_event->as<ks::EventStep>())
        return 0;
    if (!isTiming())
        return 1;
    if (m_starts.empty())
        m_first_processor_seconds = processorSecondsUsed();
    m_starts.push_back(SteadyClock::now());
    // Periods lie between stamps, so 3 steps need 4 stamps. The processor time is read at both
    // ends of that same stretch.
    if (static_cast<int>(m_starts.size()) == m_steps + 1) {
        m_processor_seconds = processorSecondsUsed() - m_first_processor_seconds;
        ks::GameManager::getInstance().setGameOver(true);
    }
    return 1;
}

LoopMeasurement StepTimer::measurement() const {
    LoopMeasurement result;
    for (size_t i = 1; i < m_starts.size(); i++)
        result.periods.push_back(std::chrono::duration<double, std::milli>(m_starts[i] - m_starts[i - 1]).count());
    result.processor_seconds = m_processor_seconds;
    result.frame_time = ks::GameManager::getInstance().getFrameTime();
    return result;
}
