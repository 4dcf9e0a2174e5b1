/*
 * Reads the system's clocks for the engine and puts the loop to sleep. The steady clock and the
 * thread's processor clock serve for measuring spans, while the calendar calls follow the system's
 * date and may jump when it is changed. Both local-time readers go through localNow and leave the
 * caller's struct untouched on failure.
 */
#include "engine/core/PlatformTime.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace ks::platform {

std::uint64_t monotonicMilliseconds() {
    // The clock's starting point is arbitrary, so only the difference between two readings has a
    // meaning.
    const auto since_start = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since_start).count());
}

double threadProcessorMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Seconds and nanoseconds both become milliseconds: 2 s and 500000000 ns give 2500.
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

void sleepMilliseconds(int milliseconds) {
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool requestTimerResolution(int) { return true; }

bool releaseTimerResolution(int) { return true; }

namespace {

bool localNow(std::tm& local) {
    const std::time_t now = std::time(nullptr);
    // time reports failure as -1, and localtime_r as a null pointer, which turns into false here.
    return now != static_cast<std::time_t>(-1) && localtime_r(&now, &local);
}

} // namespace

bool localTimeOfDay(TimeOfDay& time) {
    std::tm local{};
    if (!localNow(local))
        return false;
    time.hours = local.tm_hour;
    time.minutes = local.tm_min;
    time.seconds = local.tm_sec;
    return true;
}

bool localDate(CalendarDate& date) {
    std::tm local{};
    if (!localNow(local))
        return false;
    // tm counts years from 1900 and months from 0, so 126 and 0 mean January 2026.
    date.year = local.tm_year + 1900;
    date.month = local.tm_mon + 1;
    date.day = local.tm_mday;
    return true;
}

std::int64_t calendarSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

} // namespace ks::platform
