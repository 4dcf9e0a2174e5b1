// Arbitrary attribute text and key for match(). The first byte says how many
// of the following bytes form the key; the rest is the text. Whatever the
// text, a value never holds a separator or whitespace, a lookup in the
// kept parse (empty text, or as a view) gives what the parsing lookup gave,
// and every lookup gives the value of the first of the parsed elements with
// its key.
#include "engine/core/AttributeText.h"
#include "fuzz/support/FuzzSupport.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool isClean(const std::string& value) {
    for (char c : value)
        if (c == ',' || c == ':' || std::isspace(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool keyBefore(const ks::AttributeItem& a, const ks::AttributeItem& b) { return a.key < b.key; }

// The elements sorted by key, those of one key in text order.
std::vector<ks::AttributeItem> byKey(const std::vector<ks::AttributeItem>& items) {
    std::vector<ks::AttributeItem> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(), keyBefore);
    return sorted;
}

// The value of the first element of the key, in text order, among the
// elements sorted by byKey(); empty when there is none.
std::string firstValueOf(const std::vector<ks::AttributeItem>& sorted, std::string_view key) {
    const auto first = std::lower_bound(sorted.begin(), sorted.end(), ks::AttributeItem{key, {}}, keyBefore);
    return first != sorted.end() && first->key == key ? std::string(first->value) : std::string();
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
    if (!text.empty()) {
        ksfuzz::check(ks::match("", key) == value, "the kept parse answers differently");
        ksfuzz::check(ks::matchParsed(key) == value, "the kept parse answers differently as a view");
        const std::vector<ks::AttributeItem>& items = ks::parsedAttributes();
        const std::vector<ks::AttributeItem> sorted = byKey(items);
        ksfuzz::check(firstValueOf(sorted, key) == value, "match() gives another element than the first of its key");
        // A traced lookup writes a line for every element it passes: the
        // lookups of every key would trace the square of their number.
        ksfuzz::endTrace();
        for (const ks::AttributeItem& item : items)
            ksfuzz::check(ks::match("", std::string(item.key)) == firstValueOf(sorted, item.key),
                          "a parsed key is not found as its first element");
    }
    ks::toInt(value);
    return 0;
}
