/*
 * Turns the step periods of a timed loop run into a verdict on how evenly it ran. measuredAllSteps
 * checks that a run was complete, and reportPacing sorts a copy of the periods, derives its
 * statistics from them, prints these and compares them with the limits below. Neither function
 * changes the measurement or keeps state between calls.
 */
#include "tools/support/PacingReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// A fraction of the frame time, while the step tolerance is in fixed milliseconds: at a frame time
// of 50 ms the mean may stray by 1 ms, a single step by 2 ms.
constexpr double MEAN_TOLERANCE = 0.02;
constexpr double STEP_TOLERANCE_MS = 2.0;
constexpr double STEADY_SHARE = 0.99;
constexpr double CPU_LIMIT = 0.10;

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

} // namespace

bool measuredAllSteps(const LoopMeasurement& measurement, int steps) {
    if (static_cast<int>(measurement.periods.size()) == steps)
        return true;
    std::fprintf(stderr, "the loop ended after %zu steps, before the measurement was done\n",
                 measurement.periods.size());
    return false;
}

// Needs at least one period, because the mean divides by their count and the percentiles index the
// sorted list.
bool reportPacing(const LoopMeasurement& measurement, ProcessorGoal processor_goal) {
    const int frameTime = measurement.frame_time;
    std::vector<double> sorted = measurement.periods;
    std::sort(sorted.begin(), sorted.end());
    const double count = static_cast<double>(sorted.size());
    double sum = 0.0;
    for (double p : sorted)
        sum += p;
    const double mean = sum / count;
    double squares = 0.0;
    for (double p : sorted)
        squares += (p - mean) * (p - mean);
    const long steady = std::count_if(sorted.begin(), sorted.end(),
                                      [&](double p) { return std::fabs(p - frameTime) <= STEP_TOLERANCE_MS; });
    // The cast rounds the index down without interpolating: of 4 periods the median is at 0.5 * 3
    // = 1.5, so sorted[1].
    auto percentile = [&](double share) { return sorted[static_cast<size_t>(share * (count - 1))]; };
    const double steadyShare = static_cast<double>(steady) / count;
    // The periods are in milliseconds, so 0.5 s of processor time over 10000 ms gives 0.05.
    const double cpuShare = measurement.processor_seconds / (sum / 1000.0);

    std::printf("steps: %zu at a frame time of %d ms\n", sorted.size(), frameTime);
    std::printf("mean period: %.3f ms (standard deviation %.3f ms)\n", mean, std::sqrt(squares / count));
    std::printf("periods: min %.3f, 1%% %.3f, median %.3f, 99%% %.3f, max %.3f ms\n", sorted.front(), percentile(0.01),
                percentile(0.5), percentile(0.99), sorted.back());
    std::printf("within %.0f ms of the frame time: %.2f %% of the steps\n", STEP_TOLERANCE_MS, 100.0 * steadyShare);
    std::printf("processor time: %.2f %% of one core\n", 100.0 * cpuShare);

    const bool meanMet = std::fabs(mean - frameTime) <= MEAN_TOLERANCE * frameTime;
    const bool steadyMet = steadyShare >= STEADY_SHARE;
    if (processor_goal == ProcessorGoal::SHOWN_ONLY) {
        std::printf("goals: mean %s, steady steps %s\n", verdict(meanMet), verdict(steadyMet));
        return meanMet && steadyMet;
    }
    const bool cpuMet = cpuShare < CPU_LIMIT;
    std::printf("goals: mean %s, steady steps %s, processor time %s\n", verdict(meanMet), verdict(steadyMet),
                verdict(cpuMet));
    return meanMet && steadyMet && cpuMet;
}
