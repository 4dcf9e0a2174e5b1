#include "engine/presentation/FontCharacterMap.h"
#include "engine/presentation/FontCoverage.h"

namespace ks {

// The web build's font reading: the page has no font library, so the font
// file's character map is read by the engine itself.
struct FontCoverage::Face {
    FontCharacterMap map;
};

void FontCoverage::FaceDeleter::operator()(Face* face) const { delete face; }

std::unique_ptr<FontCoverage::Face, FontCoverage::FaceDeleter> FontCoverage::openFace(const std::string& file_name) {
    std::unique_ptr<Face, FaceDeleter> face(new Face);
    if (!face->map.open(file_name))
        return nullptr;
    return face;
}

bool FontCoverage::faceHas(const Face& face, char32_t codePoint) { return face.map.has(codePoint); }

} // namespace ks
