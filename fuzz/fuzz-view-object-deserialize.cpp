// Arbitrary attribute text read into a view object (after the keys
// of the object it also is); the view object's own text must then read back the same.
#include "engine/presentation/ViewObject.h"
#include "fuzz/support/RoundTrip.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ksfuzz::startResources();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ksfuzz::beginInput();
    ksfuzz::checkRoundTrip<ks::ViewObject>(ksfuzz::asText(data, size));
    return 0;
}
