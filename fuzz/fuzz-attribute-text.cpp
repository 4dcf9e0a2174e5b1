// Arbitrary attribute text and key for match(). The first byte says how many
// of the following bytes form the key; the rest is the text. Whatever the
// text, a value never holds a separator or whitespace, and a lookup in the
// kept parse (empty text) gives what the parsing lookup gave.
#include "engine/core/AttributeText.h"
#include "fuzz/support/FuzzSupport.h"

#include <cctype>

namespace {

bool isClean(const std::string& value) {
    for (char c : value)
        if (c == ',' || c == ':' || std::isspace(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ksfuzz::startQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ksfuzz::beginInput();
    if (size == 0)
        return 0;
    const std::size_t key_length = std::min<std::size_t>(data[0], size - 1);
    const std::string key = ksfuzz::asText(data + 1, key_length);
    const std::string text = ksfuzz::asText(data + 1 + key_length, size - 1 - key_length);

    const std::string value = ks::match(text, key);
    ksfuzz::check(isClean(value), "a value holds a separator or whitespace");
    if (!text.empty())
        ksfuzz::check(ks::match("", key) == value, "the kept parse answers differently");
    ks::toInt(value);
    return 0;
}
