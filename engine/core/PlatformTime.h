#pragma once

#include <cstdint>

namespace ks::platform {

/// Milliseconds of a steady, monotonic clock: it never runs backwards and does
/// not jump when the calendar time is changed.
std::uint64_t monotonicMilliseconds();

/// Processor time the calling thread has used, in milliseconds; on a shared
/// machine it is steadier than elapsed time for measuring work.
double threadProcessorMilliseconds();

/// Sleeps for the given number of whole milliseconds (nothing for 0 or less).
void sleepMilliseconds(int milliseconds);

/// @name Timer resolution
/// Asks for the given timer resolution for the loop's sleeps, and gives it
/// back. Linux sleeps at millisecond resolution already, so both are granted.
/// @{

/// Asks for the resolution; true when it is granted.
bool requestTimerResolution(int milliseconds);
/// Gives the resolution back; true when that succeeded.
bool releaseTimerResolution(int milliseconds);
/// @}

/// The local time of day on a 24-hour clock; false when it cannot be read.
struct TimeOfDay {
    int hours = 0;   ///< 0 to 23.
    int minutes = 0; ///< 0 to 59.
    int seconds = 0; ///< 0 to 60 (a leap second).
};
/// Reads the local time of day into time; false when it cannot be read.
bool localTimeOfDay(TimeOfDay& time);

/// Today's local date; false when it cannot be read.
struct CalendarDate {
    int year = 0;  ///< The full year, such as 2026.
    int month = 0; ///< 1 to 12.
    int day = 0;   ///< The day of the month, 1 to 31.
};
/// Reads today's local date into date; false when it cannot be read.
bool localDate(CalendarDate& date);

/// Seconds of calendar time, for seeding the random generator.
std::int64_t calendarSeconds();

} // namespace ks::platform
