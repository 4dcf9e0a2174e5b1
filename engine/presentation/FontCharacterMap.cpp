#include "engine/presentation/FontCharacterMap.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace ks {

namespace {

constexpr char32_t LAST_CODE_POINT = 0x10FFFF;

// The font file's bytes, read big-endian as the format stores them. A read
// past the end yields 0 and marks the whole reading as failed, so that a
// truncated or damaged file covers nothing instead of reading stray memory.
class FontBytes {
public:
    explicit FontBytes(std::vector<unsigned char> bytes) : m_bytes(std::move(bytes)) {}

    std::uint32_t u16(std::size_t at) { return read(at, 2); }
    std::uint32_t u32(std::size_t at) { return read(at, 4); }
    bool failed() const { return m_failed; }

private:
    std::uint32_t read(std::size_t at, std::size_t size) {
        if (at > m_bytes.size() || m_bytes.size() - at < size) {
            m_failed = true;
            return 0;
        }
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i)
            value = (value << 8) | m_bytes[at + i];
        return value;
    }

    std::vector<unsigned char> m_bytes;
    bool m_failed = false;
};

constexpr std::uint32_t tag(const char (&name)[5]) {
    return static_cast<std::uint32_t>(name[0]) << 24 | static_cast<std::uint32_t>(name[1]) << 16 |
           static_cast<std::uint32_t>(name[2]) << 8 | static_cast<std::uint32_t>(name[3]);
}

// Where the table of that tag starts; 0 when the font has none.
std::size_t tableOffset(FontBytes& font, std::uint32_t wanted) {
    const std::uint32_t tables = font.u16(4);
    for (std::uint32_t i = 0; i < tables && !font.failed(); ++i)
        if (font.u32(12 + 16 * i) == wanted)
            return font.u32(12 + 16 * i + 8);
    return 0;
}

// The character map's subtable that answers for Unicode, chosen as FreeType
// chooses: a 32-bit one (groups) first, else a 16-bit one (segments), the
// last listed of its kind. 0 when there is none.
std::size_t unicodeSubtable(FontBytes& font, std::size_t cmap) {
    std::size_t full = 0;
    std::size_t basic = 0;
    const std::uint32_t subtables = font.u16(cmap + 2);
    for (std::uint32_t i = 0; i < subtables && !font.failed(); ++i) {
        const std::size_t record = cmap + 4 + 8 * i;
        const std::uint32_t platform = font.u16(record);
        const std::uint32_t encoding = font.u16(record + 2);
        const std::size_t subtable = cmap + font.u32(record + 4);
        const std::uint32_t format = font.u16(subtable);
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (unicode && format == 12)
            full = subtable;
        else if (unicode && format == 4)
            basic = subtable;
    }
    return full ? full : basic;
}

using Ranges = std::vector<FontCharacterMap::Range>;

void addCodePoint(Ranges& ranges, char32_t codePoint) {
    if (!ranges.empty() && ranges.back().last + 1 == codePoint)
        ranges.back().last = codePoint;
    else
        ranges.push_back({codePoint, codePoint});
}

// The 16-bit form: segments of code points, each mapped by an offset added
// to the code point, or through an array of glyph numbers.
void readSegments(FontBytes& font, std::size_t subtable, std::uint32_t glyphs, Ranges& ranges) {
    const std::size_t segments = font.u16(subtable + 6) / 2;
    const std::size_t ends = subtable + 14;
    const std::size_t starts = ends + 2 * segments + 2;
    const std::size_t deltas = starts + 2 * segments;
    const std::size_t rangeOffsets = deltas + 2 * segments;
    for (std::size_t i = 0; i < segments && !font.failed(); ++i) {
        const std::uint32_t first = font.u16(starts + 2 * i);
        const std::uint32_t last = font.u16(ends + 2 * i);
        const std::uint32_t delta = font.u16(deltas + 2 * i);
        const std::uint32_t rangeOffset = font.u16(rangeOffsets + 2 * i);
        for (std::uint32_t code = first; code <= last && !font.failed(); ++code) {
            std::uint32_t glyph = code;
            if (rangeOffset != 0)
                glyph = font.u16(rangeOffsets + 2 * i + rangeOffset + 2 * (code - first));
            if (glyph != 0)
                glyph = (glyph + delta) & 0xFFFF;
            if (glyph != 0 && glyph < glyphs)
                addCodePoint(ranges, code);
        }
    }
}

// The 32-bit form: groups of consecutive code points with consecutive glyph
// numbers.
void readGroups(FontBytes& font, std::size_t subtable, std::uint32_t glyphs, Ranges& ranges) {
    const std::uint32_t groups = font.u32(subtable + 12);
    for (std::uint32_t i = 0; i < groups && !font.failed(); ++i) {
        const std::size_t group = subtable + 16 + 12 * static_cast<std::size_t>(i);
        const std::uint64_t start = font.u32(group);
        const std::uint64_t end = font.u32(group + 4);
        const std::uint64_t startGlyph = font.u32(group + 8);
        if (startGlyph >= glyphs)
            continue;
        // Glyph 0 is the "missing" glyph, and numbers past the font's last
        // glyph name none.
        const std::uint64_t first = startGlyph == 0 ? start + 1 : start;
        const std::uint64_t last = std::min({end, start + (glyphs - 1 - startGlyph), std::uint64_t{LAST_CODE_POINT}});
        if (first <= last)
            ranges.push_back({static_cast<char32_t>(first), static_cast<char32_t>(last)});
    }
}

// Sorts the ranges and joins those that touch or overlap.
Ranges joined(Ranges ranges) {
    std::sort(ranges.begin(), ranges.end(),
              [](const FontCharacterMap::Range& a, const FontCharacterMap::Range& b) { return a.first < b.first; });
    Ranges result;
    for (const FontCharacterMap::Range& range : ranges) {
        if (!result.empty() && range.first <= result.back().last + 1)
            result.back().last = std::max(result.back().last, range.last);
        else
            result.push_back(range);
    }
    return result;
}

} // namespace

bool FontCharacterMap::open(const std::string& fileName) {
    m_ranges.clear();
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        return false;
    FontBytes font(std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {}));
    const std::uint32_t version = font.u32(0);
    if (version != 0x00010000 && version != tag("true") && version != tag("OTTO"))
        return false;
    const std::size_t cmap = tableOffset(font, tag("cmap"));
    const std::size_t maxp = tableOffset(font, tag("maxp"));
    if (cmap == 0 || maxp == 0)
        return false;
    const std::uint32_t glyphs = font.u16(maxp + 4);
    const std::size_t subtable = unicodeSubtable(font, cmap);
    if (subtable == 0 || font.failed())
        return false;
    Ranges ranges;
    if (font.u16(subtable) == 12)
        readGroups(font, subtable, glyphs, ranges);
    else
        readSegments(font, subtable, glyphs, ranges);
    if (font.failed())
        return false;
    m_ranges = joined(std::move(ranges));
    return true;
}

bool FontCharacterMap::has(char32_t codePoint) const {
    const auto after = std::upper_bound(m_ranges.begin(), m_ranges.end(), codePoint,
                                        [](char32_t code, const Range& range) { return code < range.first; });
    return after != m_ranges.begin() && codePoint <= std::prev(after)->last;
}

} // namespace ks
