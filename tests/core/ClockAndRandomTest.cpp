/*
 * Checks the clock's arithmetic on 32-bit readings, its laps after a real sleep, and the random
 * generator's sequence and range. The generator's state outlives a single test, so the test of the
 * unseeded sequence needs a process in which nothing has drawn or seeded before it.
 */
#include "engine/core/Clock.h"
#include "engine/core/PlatformTime.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(Clock, DifferencesWrapAt32Bits) {
    struct Case {
        std::uint32_t later;
        std::uint32_t earlier;
        int difference;
    };
    // In the second case 0xFFFFF000 lies 4096 below 2^32, so a later reading of 4000 is 4096 +
    // 4000 = 8096 further on.
    const Case cases[] = {
        {5000, 2000, 3000},
        {4000, 0xFFFFF000u, 8096},      // the reading wrapped past 2^32
        {0x80000010u, 0x7FFFFFF0u, 32}, // across the signed boundary
        {2000, 5000, -3000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ks::Clock::difference(c.later, c.earlier), c.difference);
}

TEST(Clock, ReadsWholeMillisecondsInMicroseconds) {
    ks::Clock clock;
    ks::platform::sleepMilliseconds(20);
    const int elapsed = clock.elapsed();
    const int lap = clock.lap();
    EXPECT_GE(elapsed, 20000);
    EXPECT_GE(lap, elapsed);
    EXPECT_EQ(lap % 1000, 0);
    EXPECT_EQ(elapsed % 1000, 0);
    EXPECT_LT(clock.elapsed(), lap); // a new lap began
}

TEST(Random, FollowsTheLinearCongruentialSequence) {
    // The default sequence is that of seed 1.
    const std::vector<int> seed_one = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    std::vector<int> unseeded;
    for (std::size_t i = 0; i < seed_one.size(); ++i)
        unseeded.push_back(ks::randomInt());
    EXPECT_EQ(unseeded, seed_one);

    ks::seedRandom(1);
    EXPECT_EQ(ks::randomInt(), 41);
    ks::seedRandom(12345);
    const int first = ks::randomInt();
    ks::seedRandom(12345);
    EXPECT_EQ(ks::randomInt(), first);
}

TEST(Random, StaysWithinZeroToRandomMax) {
    ks::seedRandom(2024);
    // Each bound starts at the opposite end, so the expectations hold only if 0 and RANDOM_MAX
    // were both drawn and nothing fell outside them.
    int smallest = ks::RANDOM_MAX;
    int largest = 0;
    for (int i = 0; i < 1000000; ++i) {
        const int value = ks::randomInt();
        smallest = std::min(smallest, value);
        largest = std::max(largest, value);
    }
    EXPECT_EQ(smallest, 0);
    EXPECT_EQ(largest, ks::RANDOM_MAX);
}

} // namespace
