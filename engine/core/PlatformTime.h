#pragma once

#include <cstdint>

namespace ks::platform {

// Milliseconds of a steady, monotonic clock: it never runs backwards and does
// not jump when the calendar time is changed.
std::uint64_t monotonicMilliseconds();

// Sleeps for the given number of whole milliseconds (nothing for 0 or less).
void sleepMilliseconds(int milliseconds);

// Asks for the given timer resolution for the loop's sleeps, and gives it
// back. Linux sleeps at millisecond resolution already, so both are granted.
bool requestTimerResolution(int milliseconds);
bool releaseTimerResolution(int milliseconds);

// The local time of day on a 24-hour clock; false when it cannot be read.
struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};
bool localTimeOfDay(TimeOfDay& time);

// Today's local date; false when it cannot be read.
struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};
bool localDate(CalendarDate& date);

// Seconds of calendar time, for seeding the random generator.
std::int64_t calendarSeconds();

} // namespace ks::platform
