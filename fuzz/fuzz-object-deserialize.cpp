// Arbitrary attribute text read into an object, its animation's keys
// included; what the object then writes must read back the same.
#include "engine/world/Object.h"
#include "fuzz/support/RoundTrip.h"

KESTRUNE_ROUND_TRIP_FUZZER(ks::Object)
