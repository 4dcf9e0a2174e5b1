#pragma once

#include "engine/world/Object.h"
#include "tools/support/PacingReport.h"

#include <chrono>
#include <vector>

// Notes the moment each step begins with a microsecond clock, and the
// processor time used, until it has seen steps + 1 of them; then it ends the
// game loop. It starts with the first step it sees, or, when told to wait,
// with the first step after start(), so that a tool can build up its load
// before the timing begins.
class StepTimer : public ks::Object {
public:
    enum class Start { AT_ONCE, WHEN_TOLD };

    explicit StepTimer(int steps, Start start = Start::AT_ONCE);

    int eventHandler(const ks::Event* p_event) override;

    void start() { m_started = true; }
    // Between start() and the last step timed.
    bool isTiming() const { return m_started && static_cast<int>(m_starts.size()) <= m_steps; }

    // The periods between the step starts noted so far, the processor time
    // over them and the game's frame time.
    LoopMeasurement measurement() const;

private:
    using SteadyClock = std::chrono::steady_clock;

    int m_steps;
    bool m_started;
    std::vector<SteadyClock::time_point> m_starts;
    double m_first_processor_seconds = 0.0;
    double m_processor_seconds = 0.0;
};
