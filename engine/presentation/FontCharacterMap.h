#pragma once

#include <string>
#include <vector>

namespace ks {

/// Which characters a TrueType or OpenType font file maps to glyphs, read
/// from the file's own character map (its Unicode table, in the 16-bit
/// segment form or the 32-bit group form) without a font library. A build
/// that has no font library (the web page's) asks this; the desktop asks
/// FreeType, and the two agree on the game's font (a test compares them).
///
/// The character map is kept as sorted, disjoint ranges of code points that
/// have a glyph, so asking is a binary search.
class FontCharacterMap {
public:
    /// Reads the font file's Unicode character map; false, with nothing
    /// covered, when the file cannot be read or has no such map.
    bool open(const std::string& fileName);

    /// Whether the font maps the code point to a glyph of its own (not the
    /// "missing" glyph 0).
    bool has(char32_t codePoint) const;

    /// Code points that have a glyph, from first to last, both included.
    struct Range {
        char32_t first; ///< The first code point of the range.
        char32_t last;  ///< The last code point of the range.
    };

private:
    std::vector<Range> m_ranges;
};

} // namespace ks
