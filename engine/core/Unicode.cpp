/*
 * Converts text between UTF-8 and code points and tells how many terminal columns a character
 * takes. The strict decoder, the lenient one and the counter all step through the text with
 * decodeOne and differ only in what they do when it returns 0: stop, put in a replacement mark, or
 * count one byte. Encoding goes through appendUtf8, which shares the isCodePoint test with the
 * decoder, so neither direction lets a surrogate or a value past U+10FFFF through. Column widths
 * come from two sorted tables searched by inRanges.
 */
#include "engine/core/Unicode.h"

#include <algorithm>
#include <iterator>

namespace ks {

namespace {

// Both ends belong to the range, so a single character is written with the same value twice.
// Tables of ranges must stay in ascending order without overlaps, or the binary search in inRanges
// misses entries.
struct Range {
    char32_t first;
    char32_t last;
};

// Characters a terminal gives two columns: the East Asian wide and
// fullwidth blocks, and the symbols and emoji shown wide by default.
constexpr Range WIDE[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},
    {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},
    {0x2693, 0x2693},   {0x26A1, 0x26A1},   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
    {0x26CE, 0x26CE},   {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},
    {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},
    {0x27B0, 0x27B0},   {0x27BF, 0x27BF},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},
    {0x2E80, 0x3029},   {0x3030, 0x303E},   {0x3041, 0x3096},   {0x309B, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4},
    {0x17000, 0x18AFF}, {0x1B000, 0x1B2FF}, {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E},
    {0x1F191, 0x1F19A}, {0x1F200, 0x1F251}, {0x1F300, 0x1F320}, {0x1F32D, 0x1F335}, {0x1F337, 0x1F37C},
    {0x1F37E, 0x1F393}, {0x1F3A0, 0x1F3CA}, {0x1F3CF, 0x1F3D3}, {0x1F3E0, 0x1F3F0}, {0x1F3F4, 0x1F3F4},
    {0x1F3F8, 0x1F3FA}, {0x1F400, 0x1F43E}, {0x1F440, 0x1F440}, {0x1F442, 0x1F4FC}, {0x1F4FF, 0x1F53D},
    {0x1F54B, 0x1F54E}, {0x1F550, 0x1F567}, {0x1F57A, 0x1F57A}, {0x1F595, 0x1F596}, {0x1F5A4, 0x1F5A4},
    {0x1F5FB, 0x1F64F}, {0x1F680, 0x1F6C5}, {0x1F6CC, 0x1F6CC}, {0x1F6D0, 0x1F6D2}, {0x1F6D5, 0x1F6D7},
    {0x1F6EB, 0x1F6EC}, {0x1F6F4, 0x1F6FC}, {0x1F7E0, 0x1F7EB}, {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945},
    {0x1F947, 0x1F9FF}, {0x1FA70, 0x1FAFF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// Characters that take no column of their own: combining marks of the
// common scripts, zero-width spaces and joiners, directional marks,
// variation selectors and the byte-order mark.
constexpr Range ZERO_WIDTH[] = {
    {0x0300, 0x036F},   {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x05BF, 0x05BF},   {0x05C1, 0x05C2},
    {0x05C4, 0x05C5},   {0x05C7, 0x05C7},   {0x0610, 0x061A},   {0x064B, 0x065F},   {0x0670, 0x0670},
    {0x06D6, 0x06DC},   {0x06DF, 0x06E4},   {0x06E7, 0x06E8},   {0x06EA, 0x06ED},   {0x0711, 0x0711},
    {0x0730, 0x074A},   {0x07A6, 0x07B0},   {0x07EB, 0x07F3},   {0x0816, 0x082D},   {0x0859, 0x085B},
    {0x08D3, 0x0903},   {0x093A, 0x093C},   {0x093E, 0x094F},   {0x0951, 0x0957},   {0x0962, 0x0963},
    {0x0981, 0x0983},   {0x09BC, 0x09BC},   {0x09BE, 0x09CD},   {0x0E31, 0x0E31},   {0x0E34, 0x0E3A},
    {0x0E47, 0x0E4E},   {0x0EB1, 0x0EB1},   {0x0EB4, 0x0EBC},   {0x0EC8, 0x0ECD},   {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF},   {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x20D0, 0x20FF},
    {0x302A, 0x302F},   {0x3099, 0x309A},   {0xFE00, 0xFE0F},   {0xFE20, 0xFE2F},   {0xFEFF, 0xFEFF},
    {0x1D167, 0x1D169}, {0x1D17B, 0x1D182}, {0x1F3FB, 0x1F3FF}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
    {0xE0100, 0xE01EF},
};

template <std::size_t N>
bool inRanges(const Range (&ranges)[N], char32_t codePoint) {
    // The ranges are sorted and do not overlap: find the first that does not
    // end before the code point.
    const Range* found = std::lower_bound(std::begin(ranges), std::end(ranges), codePoint,
                                          [](const Range& range, char32_t value) { return range.last < value; });
    // The range found ends at or after the code point, so only its start is left to check. In
    // ZERO_WIDTH, 0x0301 finds 0x0300 to 0x036F and is in it; 0x0400 finds 0x0483 to 0x0489, which
    // starts too late. A value past the last range finds the end.
    return found != std::end(ranges) && found->first <= codePoint;
}

// The length of the sequence a lead byte opens and the bits it carries; 0
// for a byte that cannot open one.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    // C0 and C1 are left out: they could only open two-byte forms of values below 0x80, which are
    // overlong.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    // F5 and above would open values past U+10FFFF. F4 can still do so with a high second byte,
    // which decodeOne catches by the finished value.
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    // What remains are the continuation bytes 80 to BF, which cannot come first, and the leads
    // ruled out above.
    return 0;
}

// Decodes the sequence at text[at]; the number of bytes it took, or 0 when
// it is malformed.
std::size_t decodeOne(std::string_view text, std::size_t at, char32_t& codePoint) {
    // The caller must pass an offset inside the text; the loops that call this check it against
    // the size first.
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    const int length = sequenceLength(lead);
    // A sequence cut off by the end of the text is refused here, before the loop below could read
    // past it.
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size())
        return 0;
    if (length == 1) {
        codePoint = lead;
        return 1;
    }
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // For E2 82 AC the value starts at 0x2, becomes 0x82 and ends as 0x20AC.
    char32_t value = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        // Each following byte must have the form 10xxxxxx; its low six bits are then added to the
        // value.
        if ((next & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (next & 0x3F);
    }
    // The shortest form only, and scalar values only.
    constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    // E0 80 80 gives 0, below the 0x800 a three-byte form needs, and ED A0 80 gives the surrogate
    // 0xD800; both are refused.
    if (value < SMALLEST[length] || !isCodePoint(value))
        return 0;
    codePoint = value;
    return static_cast<std::size_t>(length);
}

} // namespace

bool isCodePoint(char32_t value) { return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF); }

bool decodeUtf8(std::string_view text, std::u32string& codePoints, std::size_t* badOffset) {
    codePoints.clear();
    // Each code point takes at least one byte, so the byte count is enough room for the whole
    // result.
    codePoints.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t codePoint = 0;
        const std::size_t taken = decodeOne(text, at, codePoint);
        if (taken == 0) {
            // badOffset is written only on failure, so after a success it still holds what the
            // caller put there.
            if (badOffset)
                *badOffset = at;
            return false;
        }
        codePoints.push_back(codePoint);
        at += taken;
    }
    return true;
}

std::u32string decodeUtf8Lenient(std::string_view text, bool* hadErrors) {
    std::u32string codePoints;
    codePoints.reserve(text.size());
    bool errors = false;
    for (std::size_t at = 0; at < text.size();) {
        char32_t codePoint = REPLACEMENT_CHARACTER;
        const std::size_t taken = decodeOne(text, at, codePoint);
        // The flag follows the decoding, not the character: a well-formed U+FFFD in the text is no
        // error.
        errors = errors || taken == 0;
        codePoints.push_back(taken == 0 ? REPLACEMENT_CHARACTER : codePoint);
        // Only one byte is skipped after a failure, so that a good character right behind it is
        // kept: E2 82 41 gives two replacement marks and then "A".
        at += taken == 0 ? 1 : taken;
    }
    if (hadErrors)
        *hadErrors = errors;
    return codePoints;
}

void appendUtf8(std::string& text, char32_t codePoint) {
    if (!isCodePoint(codePoint))
        codePoint = REPLACEMENT_CHARACTER;
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        // U+00E9 becomes C3 A9: the top bits go into the lead byte and the low six into the
        // continuation byte.
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        // U+20AC becomes E2 82 AC, the reverse of the steps in decodeOne.
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        // U+1F600 becomes F0 9F 98 80.
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string encodeUtf8(std::u32string_view codePoints) {
    std::string text;
    // This is only the least room needed; the string grows when characters take more than one
    // byte.
    text.reserve(codePoints.size());
    for (char32_t codePoint : codePoints)
        appendUtf8(text, codePoint);
    return text;
}

std::size_t codePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
        char32_t codePoint = 0;
        const std::size_t taken = decodeOne(text, at, codePoint);
        // The same step as in decodeUtf8Lenient, so the count equals the length of its result.
        at += taken == 0 ? 1 : taken;
    }
    return count;
}

int terminalColumns(char32_t codePoint) {
    // Every character below the first combining mark takes one column.
    if (codePoint < 0x0300)
        return 1;
    if (inRanges(ZERO_WIDTH, codePoint))
        return 0;
    if (inRanges(WIDE, codePoint))
        return 2;
    // Surrogates and values past U+10FFFF are in neither table and end up here, which is why
    // fitsOneCell tests isCodePoint as well.
    return 1;
}

} // namespace ks
