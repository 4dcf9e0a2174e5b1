// Arbitrary attribute text read into an object (its animation's keys
// included); the object's own text must then read back the same.
#include "engine/world/Object.h"
#include "fuzz/support/RoundTrip.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ksfuzz::startResources();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ksfuzz::beginInput();
    ksfuzz::checkRoundTrip<ks::Object>(ksfuzz::asText(data, size));
    return 0;
}
