#include "engine/presentation/FontCoverage.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace ks {

// The desktop build's font reading: FreeType, which the window's text
// drawing uses too.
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

void FontCoverage::FaceDeleter::operator()(Face* face) const { delete face; }

std::unique_ptr<FontCoverage::Face, FontCoverage::FaceDeleter> FontCoverage::openFace(const std::string& file_name) {
    std::unique_ptr<Face, FaceDeleter> face(new Face);
    if (FT_Init_FreeType(&face->library) != 0 || FT_New_Face(face->library, file_name.c_str(), 0, &face->face) != 0)
        return nullptr;
    // Fonts keep their Unicode map as one of several; pick it.
    if (FT_Select_Charmap(face->face, FT_ENCODING_UNICODE) != 0)
        return nullptr;
    return face;
}

bool FontCoverage::faceHas(const Face& face, char32_t codePoint) {
    return FT_Get_Char_Index(face.face, static_cast<FT_ULong>(codePoint)) != 0;
}

} // namespace ks
