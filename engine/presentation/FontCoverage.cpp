/*
 * Remembers, for the font that is open, whether each code point asked about has a glyph. The
 * answers hold for one font only, so open starts by closing the old one; has then puts a question
 * to faceHas once and answers from memory afterwards. glyphFor relies on has to choose a character
 * that can be drawn.
 */
#include "engine/presentation/FontCoverage.h"

#include "engine/core/Unicode.h"
#include "engine/presentation/DisplayManager.h"

namespace ks {

namespace {

constexpr char32_t BASIC_PLANE_SIZE = 0x10000;

} // namespace

FontCoverage::FontCoverage() = default;

FontCoverage::~FontCoverage() = default;

bool FontCoverage::open(const std::string& file_name) {
    close();
    m_face = openFace(file_name);
    if (!m_face)
        return false;
    m_basic_plane.assign(BASIC_PLANE_SIZE, UNKNOWN);
    return true;
}

void FontCoverage::close() {
    m_face.reset();
    m_basic_plane.clear();
    m_other_planes.clear();
}

bool FontCoverage::has(char32_t codePoint) {
    if (!m_face)
        return false;
    if (codePoint < BASIC_PLANE_SIZE) {
        Answer& answer = m_basic_plane[codePoint];
        if (answer == UNKNOWN)
            answer = faceHas(*m_face, codePoint) ? YES : NO;
        return answer == YES;
    }
    const auto known = m_other_planes.find(codePoint);
    if (known != m_other_planes.end())
        return known->second;
    return m_other_planes.emplace(codePoint, faceHas(*m_face, codePoint)).first->second;
}

char32_t FontCoverage::glyphFor(char32_t character) {
    if (character < 0xA0 || has(character))
        return character;
    DisplayManager::warnOnce(m_reported_missing_glyph, "The font has no glyph for U+%04X", character);
    // With no font open, has is false for both characters, so U+00E9 comes out as a question mark.
    return has(REPLACEMENT_CHARACTER) ? REPLACEMENT_CHARACTER : U'?';
}

} // namespace ks
