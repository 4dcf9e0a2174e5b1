#pragma once

namespace ks {

// The engine's one pseudo-random generator. It yields integers from 0 to
// RANDOM_MAX on every platform, so a seed gives the same game everywhere.
// Unseeded it produces the sequence of seed 1.
constexpr int RANDOM_MAX = 32767;

void seedRandom(unsigned int seed);
int randomInt();

} // namespace ks
