// Arbitrary attribute text read into an animation (the sprite it names
// may or may not exist); the animation's own text must then read back the same.
#include "engine/presentation/Animation.h"
#include "fuzz/support/RoundTrip.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ksfuzz::startResources();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ksfuzz::beginInput();
    ksfuzz::checkRoundTrip<ks::Animation>(ksfuzz::asText(data, size));
    return 0;
}
