#include "engine/presentation/FontCoverage.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace ks {

namespace {

constexpr char32_t BASIC_PLANE_SIZE = 0x10000;

} // namespace

struct FontCoverage::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~Face() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

FontCoverage::FontCoverage() = default;

FontCoverage::~FontCoverage() = default;

bool FontCoverage::open(const std::string& file_name) {
    close();
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0 || FT_New_Face(face->library, file_name.c_str(), 0, &face->face) != 0)
        return false;
    // Fonts keep their Unicode map as one of several; pick it.
    if (FT_Select_Charmap(face->face, FT_ENCODING_UNICODE) != 0)
        return false;
    m_face = std::move(face);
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
            answer = ask(codePoint) ? YES : NO;
        return answer == YES;
    }
    const auto known = m_other_planes.find(codePoint);
    if (known != m_other_planes.end())
        return known->second;
    return m_other_planes.emplace(codePoint, ask(codePoint)).first->second;
}

bool FontCoverage::ask(char32_t codePoint) const {
    return FT_Get_Char_Index(m_face->face, static_cast<FT_ULong>(codePoint)) != 0;
}

} // namespace ks
