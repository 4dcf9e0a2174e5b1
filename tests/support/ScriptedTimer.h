#pragma once

#include "engine/app/LoopTimer.h"

#include <vector>

namespace kstest {

// A loop timer on a made-up clock: work() moves the clock on, and a sleep
// moves it on by the requested time plus whatever oversleep is scripted for
// it. Nothing really waits.
class ScriptedTimer : public ks::LoopTimer {
public:
    int lap() override {
        const int since = elapsed();
        m_lap_start = m_now;
        return since;
    }
    int elapsed() override { return static_cast<int>(m_now - m_lap_start); }
    void sleepMilliseconds(int milliseconds) override {
        sleeps.push_back(milliseconds);
        m_now += static_cast<long long>(milliseconds) * 1000 + next_oversleep_us;
        next_oversleep_us = 0;
    }

    // Spends the given milliseconds of work in the current step.
    void work(int milliseconds) { m_now += static_cast<long long>(milliseconds) * 1000; }

    std::vector<int> sleeps;
    int next_oversleep_us = 0;

private:
    long long m_now = 0;
    long long m_lap_start = 0;
};

} // namespace kstest
