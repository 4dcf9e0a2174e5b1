#pragma once

namespace ks {

/// The engine's one pseudo-random generator. It yields integers from 0 to
/// RANDOM_MAX on every platform, so a seed gives the same game everywhere.
/// Unseeded it produces the sequence of seed 1.
constexpr int RANDOM_MAX = 32767;

/// Seeds the generator: the same seed gives the same sequence.
void seedRandom(unsigned int seed);
/// The generator's state: seeding with it later continues the sequence from
/// here, as replays do.
unsigned int getRandomState();
/// The next number of the sequence, 0 to RANDOM_MAX (or the test's source's).
int randomInt();

/// Lets a test decide what randomInt returns: every call goes to the source
/// instead of the generator. Null puts the generator back.
using RandomSource = int (*)();
/// Hands randomInt to the source; null hands it back to the generator.
void setRandomSource(RandomSource source);

} // namespace ks
