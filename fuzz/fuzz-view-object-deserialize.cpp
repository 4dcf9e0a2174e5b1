// Arbitrary attribute text read into a view object, after the keys of the
// object it also is; what it then writes must read back the same.
#include "engine/world/ViewObject.h"
#include "fuzz/support/RoundTrip.h"

KESTRUNE_ROUND_TRIP_FUZZER(ks::ViewObject)
