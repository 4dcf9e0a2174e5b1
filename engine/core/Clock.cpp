/*
 * Times laps as differences between wrapping 32-bit readings.
 */
#include "engine/core/Clock.h"

#include "engine/core/PlatformTime.h"

namespace ks {

Clock::Clock() : m_lap_start(reading()) {}

std::uint32_t Clock::reading() {
    // Whole milliseconds times 1000, reduced to 32 bits.
    return static_cast<std::uint32_t>(platform::monotonicMilliseconds() * 1000u);
}

// The unsigned subtraction wraps as the readings do: 500 after 4294967000 gives 796.
int Clock::difference(std::uint32_t later, std::uint32_t earlier) {
    return static_cast<int>(static_cast<std::int32_t>(later - earlier));
}

int Clock::lap() {
    // One reading both ends this lap and starts the next, so no time falls between them.
    const std::uint32_t now = reading();
    const int microseconds = difference(now, m_lap_start);
    m_lap_start = now;
    return microseconds;
}

int Clock::elapsed() const { return difference(reading(), m_lap_start); }

} // namespace ks
