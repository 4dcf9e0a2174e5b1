#pragma once

#include <cstdint>

namespace ks {

/// A stopwatch with millisecond resolution, read in microseconds. Readings are
/// 32-bit and wrap, so intervals are right as long as they are shorter than
/// about 35 minutes.
class Clock {
public:
    /// A clock whose first lap begins now.
    Clock();

    /// Microseconds since the lap began; starts a new lap.
    int lap();
    /// Microseconds since the lap began, without starting a new lap.
    int elapsed() const;

    /// The wrapping difference of two readings.
    static int difference(std::uint32_t later, std::uint32_t earlier);

private:
    static std::uint32_t reading();

    std::uint32_t m_lap_start;
};

} // namespace ks
