#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ks {

/// Which characters a font file has glyphs for. The drawing library draws a
/// character the font lacks as the font's "missing" glyph, or as nothing at
/// all, and cannot say which it did; asking the font's own character map
/// tells, so that the engine draws a visible mark instead.
class FontCoverage {
public:
    /// Covers nothing until a font is opened.
    FontCoverage();
    ~FontCoverage();
    FontCoverage(const FontCoverage&) = delete;
    FontCoverage& operator=(const FontCoverage&) = delete;

    /// Reads the character map of the font file; false when it cannot be
    /// read (the coverage then stays empty).
    bool open(const std::string& file_name);
    /// Forgets the font.
    void close();

    /// Whether the font has a glyph of its own for the code point. The
    /// answers are kept, so asking again costs a table look-up.
    bool has(char32_t codePoint);

private:
    enum Answer : signed char { UNKNOWN = -1, NO = 0, YES = 1 };

    bool ask(char32_t codePoint) const;

    struct Face;
    std::unique_ptr<Face> m_face;
    // The answers for the basic multilingual plane, where nearly every
    // character drawn lies, in a flat table; the others in a map.
    std::vector<Answer> m_basic_plane;
    std::unordered_map<char32_t, bool> m_other_planes;
};

} // namespace ks
