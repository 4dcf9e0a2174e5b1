// Arbitrary attribute text read into an animation, naming a sprite that may
// or may not exist; what the animation then writes must read back the same.
#include "engine/presentation/Animation.h"
#include "fuzz/support/RoundTrip.h"

KESTRUNE_ROUND_TRIP_FUZZER(ks::Animation)
