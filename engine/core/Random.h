#pragma once

namespace ks {

// The engine's one pseudo-random generator. It yields integers from 0 to
// RANDOM_MAX on every platform, so a seed gives the same game everywhere.
// Unseeded it produces the sequence of seed 1.
constexpr int RANDOM_MAX = 32767;

void seedRandom(unsigned int seed);
// The generator's state: seeding with it later continues the sequence from
// here, as replays do.
unsigned int getRandomState();
int randomInt();

// Lets a test decide what randomInt returns: every call goes to the source
// instead of the generator. Null puts the generator back.
using RandomSource = int (*)();
void setRandomSource(RandomSource source);

} // namespace ks
