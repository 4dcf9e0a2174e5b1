#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ks {

/// Which characters a font file has glyphs for. The drawing library draws a
/// character the font lacks as the font's "missing" glyph, or as nothing at
/// all, and cannot say which it did; asking the font's own character map
/// tells, so that the engine draws a visible mark instead. The desktop build
/// asks FreeType (FontCoverageFreeType.cpp); the web build, which has no font
/// library, reads the character map itself (WebFontCoverage.cpp).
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

    /// The character whose glyph a screen draws for the character: itself
    /// when the font has it (ASCII and the control characters always, as
    /// they always were), else the replacement mark, or a question mark in a
    /// font without one; the first such character of the coverage's life is
    /// reported in the log.
    char32_t glyphFor(char32_t character);

private:
    enum Answer : signed char { UNKNOWN = -1, NO = 0, YES = 1 };

    // The font as the build's font reading holds it; defined, with the two
    // functions below, by the build's own file.
    struct Face;
    struct FaceDeleter {
        void operator()(Face* face) const;
    };
    static std::unique_ptr<Face, FaceDeleter> openFace(const std::string& file_name);
    static bool faceHas(const Face& face, char32_t codePoint);

    std::unique_ptr<Face, FaceDeleter> m_face;
    // The answers for the basic multilingual plane, where nearly every
    // character drawn lies, in a flat table; the others in a map.
    std::vector<Answer> m_basic_plane;
    std::unordered_map<char32_t, bool> m_other_planes;
    bool m_reported_missing_glyph = false;
};

} // namespace ks
