#include "engine/core/Random.h"

namespace ks {

namespace {
// A linear congruential generator; unsigned arithmetic wraps by definition.
unsigned int g_random_state = 1u;
RandomSource g_source = nullptr;
} // namespace

void seedRandom(unsigned int seed) { g_random_state = seed; }

unsigned int getRandomState() { return g_random_state; }

void setRandomSource(RandomSource source) { g_source = source; }

int randomInt() {
    if (g_source)
        return g_source();
    g_random_state = g_random_state * 214013u + 2531011u;
    return static_cast<int>((g_random_state >> 16) & 0x7FFFu);
}

} // namespace ks
