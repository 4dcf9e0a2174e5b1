#pragma once

#include "fuzz/support/FuzzSupport.h"

#include <string>
#include <utility>

// What the deserialization fuzzers share.
namespace ksfuzz {

// Starts the log and the resource manager with one sprite, labelled "ship",
// so that attribute text can name a sprite that exists as well as ones that
// do not.
void startResources();

// Reads text into a fresh T and returns everything the T then holds, as
// the T writes it. The text is handed on, not copied: the T takes its own.
template <class T>
std::string readAndWrite(std::string text) {
    T object;
    object.deserialize(std::move(text));
    return object.serialize("ALL");
}

// Reads arbitrary text into a fresh T and writes it; reads what was written
// into another T and writes that. Reading may lose what the text cannot
// carry (a box is read in whole spaces, so -0.5 comes back as 0), but from
// then on nothing may change: a third T reading the second text must write
// it exactly again.
// When the second text is the first again, the third reading would read the
// very text the second read, so it is left out: reading is deterministic.
// Only the first reading and writing are traced. The later ones read text
// the T wrote, which the fuzzer gives as input as well (the seeds are such
// texts): their trace would format the same lines with the same kind of
// arguments again, at a line per element for every key looked up.
template <class T>
void checkRoundTrip(std::string text) {
    std::string written = readAndWrite<T>(std::move(text));
    endTrace();
    const std::string settled = readAndWrite<T>(written);
    if (settled == written)
        return;
    const std::string again = readAndWrite<T>(settled);
    if (again != settled)
        fail(("written attributes do not read back the same:\n  " + settled + "\n  " + again).c_str());
}

} // namespace ksfuzz

// The whole of a deserialization fuzzer: resources at start, then the round
// trip of every input through the class.
#define KESTRUNE_ROUND_TRIP_FUZZER(Class)                                                                              \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                                               \
        ksfuzz::startResources();                                                                                      \
        return 0;                                                                                                      \
    }                                                                                                                  \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {                                \
        ksfuzz::beginInput();                                                                                          \
        ksfuzz::checkRoundTrip<Class>(ksfuzz::asText(data, size));                                                     \
        return 0;                                                                                                      \
    }
