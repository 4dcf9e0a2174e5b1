// Arbitrary bytes as a replay file. Reading must refuse what is not a
// complete replay with a reason, never crash or hang, and whatever it
// accepts must write out as text that reads back to the same recording.
#include "engine/io/InputRecording.h"
#include "fuzz/support/FuzzSupport.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ks::InputRecording recording;
    std::string error;
    if (!recording.fromText(text, error)) {
        ksfuzz::check(!error.empty(), "a refused file without a reason");
        return 0;
    }
    ks::InputRecording again;
    ksfuzz::check(again.fromText(recording.toText(), error), "an accepted recording whose text is refused");
    ksfuzz::check(again.toText() == recording.toText(), "a recording that changes when written and read");
    ksfuzz::check(again.inputs == recording.inputs && again.facts == recording.facts &&
                      again.steps == recording.steps && again.random_state == recording.random_state,
                  "a recording that changes when written and read");
    return 0;
}
