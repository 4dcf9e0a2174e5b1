#include "engine/core/AttributeText.h"

#include "engine/core/LogManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

namespace ks {

namespace {

// The parse kept between calls of match(). Keys and values are views into
// the kept text. Its buffers are kept too and refilled by the next parse, so
// that readers parsing text after text allocate only when a text is longer
// than any before.
struct KeptParse {
    std::string text;
    std::vector<std::string_view> keys;
    std::vector<std::string_view> values;
    // The text as given, before its whitespace was removed; empty when the
    // last parse failed.
    std::string source;
    // A hash table of the keys, so that a lookup need not pass every
    // element: readers look up tens of keys in texts of tens of elements.
    // Each slot holds the index of an element plus one, 0 when it is free;
    // only the first element of a key is entered, the one match() gives.
    // Its size is a power of two at least twice the number of elements.
    std::vector<std::uint32_t> slots;
};

// FNV-1a: short keys of similar letters spread well under it.
std::uint32_t hashOf(std::string_view key) {
    std::uint32_t hash = 2166136261u;
    for (char c : key)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// The slot of key in the table: the one holding its element, or the free
// slot where it would go.
std::size_t slotOf(const KeptParse& parse, std::string_view key) {
    const std::size_t last = parse.slots.size() - 1;
    std::size_t slot = hashOf(key) & last;
    while (parse.slots[slot] != 0 && parse.keys[parse.slots[slot] - 1] != key)
        slot = (slot + 1) & last;
    return slot;
}

// Fills the table with the keys of the parse. Without the memory for it
// (or with more elements than a slot can number) the table stays empty and
// lookups pass the elements one by one.
void indexKeys(KeptParse& parse) {
    if (parse.keys.empty() || parse.keys.size() >= UINT32_MAX / 2)
        return;
    std::size_t size = 1;
    while (size < 2 * parse.keys.size())
        size *= 2;
    try {
        parse.slots.assign(size, 0);
    } catch (const std::bad_alloc&) {
        parse.slots.clear();
        return;
    }
    for (std::size_t i = 0; i < parse.keys.size(); i++) {
        std::uint32_t& slot = parse.slots[slotOf(parse, parse.keys[i])];
        if (slot == 0)
            slot = static_cast<std::uint32_t>(i + 1);
    }
}

KeptParse& keptParse() {
    static KeptParse parse;
    return parse;
}

// The lowest log level that shows the parse's trace lines, and the level of
// the lines for every item.
constexpr int PARSE_TRACE_LEVEL = 25;
constexpr int ITEM_TRACE_LEVEL = 28;

// The C library's whitespace test, with the answer for ASCII given at once:
// every locale classes those characters alike, and the test runs for every
// character of every text read.
bool isWhitespace(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80)
        return byte == ' ' || (byte >= '\t' && byte <= '\r');
    return std::isspace(byte) != 0;
}

// Sets kept to text without its whitespace and returns the number of ","
// in it: one pass over the text, which may be long, rather than a copy, a
// removal and a count. kept's buffer is reused.
std::size_t keepWithoutWhitespace(const std::string& text, std::string& kept) {
    kept.resize(text.size());
    std::size_t length = 0;
    std::size_t commas = 0;
    for (char c : text) {
        if (isWhitespace(c))
            continue;
        kept[length++] = c;
        commas += c == ',' ? 1 : 0;
    }
    kept.resize(length);
    return commas;
}

// Makes room for capacity items; false when the memory is not there.
bool reserveItems(std::vector<std::string_view>& items, std::size_t capacity) {
    try {
        items.reserve(capacity);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// The next run of characters other than separator at or after position,
// skipping any separators before it; empty when there is none. position
// moves past the run.
std::string_view nextToken(std::string_view text, char separator, std::size_t& position) {
    const std::size_t start = text.find_first_not_of(separator, position);
    if (start == std::string_view::npos) {
        position = text.size();
        return std::string_view(text.data() + text.size(), 0); // empty, but still pointing into text
    }
    const std::size_t end = std::min(text.find(separator, start), text.size());
    position = end;
    // Both ends are known to lie in text: no checked substr needed.
    return std::string_view(text.data() + start, end - start);
}

// The length argument that printf's "%.*s" takes before a view's characters;
// the traces print views this way so that tracing never copies them.
int width(std::string_view text) { return static_cast<int>(text.size()); }

// The trace lines of one element of a parse: its number and text, then, when
// it has a key, its key and value.
void traceElement(LogManager& log, std::size_t number, std::string_view element, std::string_view key,
                  std::string_view value) {
    log.writeLog(25, "\titem number %d", static_cast<int>(number));
    log.writeLog(28, "\tp_element is '%.*s' (%p)", width(element), element.data(),
                 static_cast<const void*>(element.data()));
    if (key.empty())
        return;
    log.writeLog(28, "\ttoken is '%.*s' (%p)", width(key), key.data(), static_cast<const void*>(key.data()));
    log.writeLog(25, "\tkey %.*s", width(key), key.data());
    log.writeLog(25, "\tval %.*s", width(value), value.data());
}

// Splits the kept text into its keys and values.
void tokenise(KeptParse& parse) {
    LogManager& log = LogManager::getInstance();
    // Asked once rather than for every line of every element.
    const bool traced = log.getLogLevel() >= PARSE_TRACE_LEVEL;
    std::string_view text = parse.text;
    std::size_t element_position = 0;
    for (std::string_view element = nextToken(text, ',', element_position); !element.empty();
         element = nextToken(text, ',', element_position)) {
        std::size_t position = 0;
        const std::string_view key = nextToken(element, ':', position);
        const std::string_view value = key.empty() ? key : nextToken(element, ':', position);
        if (traced)
            traceElement(log, parse.keys.size(), element, key, value);
        if (key.empty())
            return; // An element of nothing but ":" ends the parse.
        parse.keys.push_back(key);
        parse.values.push_back(value);
    }
}

// Replaces the kept parse by the parse of text. On failure the kept parse is
// left empty. Parsing the text that is already kept again would give the same
// parse, so unless its trace lines are to be written it is kept as it is: the
// configuration looks up every key with its whole text.
void parse(const std::string& text) {
    LogManager& log = LogManager::getInstance();
    KeptParse& kept = keptParse();
    if (log.getLogLevel() < PARSE_TRACE_LEVEL && text == kept.source)
        return;

    kept.source.clear();
    kept.keys.clear();
    kept.values.clear();
    kept.slots.clear();
    const std::size_t capacity = keepWithoutWhitespace(text, kept.text) + 1;
    log.writeLog(25, "match(): number of elements allocated is %d", static_cast<int>(capacity));

    if (!reserveItems(kept.keys, capacity)) {
        log.writeLog("match(): unable to allocate key array!");
        return;
    }
    if (!reserveItems(kept.values, capacity)) {
        log.writeLog("match(): unable to allocate val array!");
        return;
    }
    tokenise(kept);
    indexKeys(kept);
    kept.source = text;

    log.writeLog(25, "match(): parsed.");
    for (std::size_t i = 0; i < kept.keys.size(); i++)
        log.writeLog(28, "\t%d  %.*s : %.*s", static_cast<int>(i), width(kept.keys[i]), kept.keys[i].data(),
                     width(kept.values[i]), kept.values[i].data());
}

bool isBlank(std::string_view text) { return std::all_of(text.begin(), text.end(), isWhitespace); }

// Whether text, with its whitespace removed, is key; compared in place, since
// this runs for every element a lookup passes.
bool equalsWithoutWhitespace(std::string_view text, const std::string& key) {
    std::size_t matched = 0;
    for (char c : text) {
        if (isWhitespace(c))
            continue;
        if (matched == key.size() || key[matched] != c)
            return false;
        ++matched;
    }
    return matched == key.size();
}

// The value of key in the kept parse, with the lookup's trace lines when the
// log level asks for them.
std::string_view findInParse(std::string_view key, int log_level) {
    LogManager& log = LogManager::getInstance();
    const KeptParse& kept = keptParse();
    int count = static_cast<int>(kept.keys.size());
    if (log_level >= PARSE_TRACE_LEVEL)
        log.writeLog(PARSE_TRACE_LEVEL, "match(): Looking for match '%.*s' among %d items.", width(key), key.data(),
                     count);
    // Traced, the lookup passes the elements one by one, with a line for
    // each; otherwise the table finds the same first element at once.
    const bool trace_items = log_level >= ITEM_TRACE_LEVEL;
    if (!trace_items && !kept.slots.empty()) {
        const std::uint32_t element = kept.slots[slotOf(kept, key)];
        return element == 0 ? std::string_view() : kept.values[element - 1];
    }
    for (int j = 0; j < count; j++) {
        if (trace_items)
            log.writeLog(ITEM_TRACE_LEVEL, "match(): %d: %.*s == %.*s?", j, width(kept.keys[j]), kept.keys[j].data(),
                         width(key), key.data());
        if (kept.keys[j] == key)
            return kept.values[j];
    }
    return {};
}

} // namespace

std::string match(const std::string& text, const std::string& key) {
    // Asked once: readers look up tens of keys a text, and most run untraced.
    const int log_level = LogManager::getInstance().getLogLevel();
    if (log_level >= PARSE_TRACE_LEVEL)
        LogManager::getInstance().writeLog(PARSE_TRACE_LEVEL, "match(\"%s\", \"%s\")", text.c_str(), key.c_str());
    if (!text.empty())
        parse(text);
    return std::string(findInParse(key, log_level));
}

std::string_view matchParsed(std::string_view key) {
    const int log_level = LogManager::getInstance().getLogLevel();
    if (log_level >= PARSE_TRACE_LEVEL)
        LogManager::getInstance().writeLog(PARSE_TRACE_LEVEL, "match(\"\", \"%.*s\")", width(key), key.data());
    return findInParse(key, log_level);
}

void parseAttributes(const std::string& text) {
    // "," is a text of empty elements only: it parses into no items.
    static const std::string no_elements = ",";
    match(text.empty() ? no_elements : text, "");
}

const std::vector<AttributeItem>& parsedAttributes() {
    // Refilled in place, so that a reader of every text allocates only for a
    // text with more elements than any before.
    static std::vector<AttributeItem> items;
    const KeptParse& kept = keptParse();
    items.clear();
    for (std::size_t i = 0; i < kept.keys.size(); i++)
        items.push_back({kept.keys[i], kept.values[i]});
    return items;
}

std::string matchKeepingBlanks(const std::string& text, const std::string& key) {
    // The element rules of match(), applied to the text before whitespace
    // removal: a piece of nothing but whitespace is then no piece at all.
    std::string_view view = text;
    std::size_t element_position = 0;
    for (std::string_view element = nextToken(view, ',', element_position); !element.empty();
         element = nextToken(view, ',', element_position)) {
        // The key and the value: the first two pieces that are not blank.
        std::string_view pieces[2];
        std::size_t piece_count = 0;
        std::size_t position = 0;
        for (std::string_view piece = nextToken(element, ':', position); !piece.empty() && piece_count < 2;
             piece = nextToken(element, ':', position))
            if (!isBlank(piece))
                pieces[piece_count++] = piece;
        if (piece_count == 0) {
            if (isBlank(element))
                continue; // an empty element once the whitespace is gone
            return "";    // an element of nothing but ":" ends the parse
        }
        if (equalsWithoutWhitespace(pieces[0], key))
            return piece_count > 1 ? std::string(pieces[1]) : std::string();
    }
    return "";
}

std::string toString(int value) { return std::to_string(value); }

std::string toString(float value) {
    char text[32];
#if defined(__cpp_lib_to_chars)
    // to_chars writes what printf's %g writes, without the format string's
    // parsing: writers of attribute text format tens of numbers at a time.
    // Standard libraries that lack it for reals (the web's) go through printf.
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return std::string(text, end.ptr);
#else
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
#endif
}

std::string toString(bool value) { return value ? "true" : "false"; }

int toInt(const std::string& value) {
    const long long number = std::strtoll(value.c_str(), nullptr, 10);
    if (number > INT_MAX)
        return INT_MAX;
    if (number < INT_MIN)
        return INT_MIN;
    return static_cast<int>(number);
}

bool toFiniteFloat(const std::string& value, float& number) {
    const double real = std::atof(value.c_str());
    if (!std::isfinite(real) || std::fabs(real) > FLT_MAX)
        return false;
    number = static_cast<float>(real);
    return true;
}

} // namespace ks
