#include "engine/world/Path.h"

namespace ks {

Path::Path(const std::vector<Vector>& points) : m_points(points) {}

bool Path::isDone() const { return m_index >= getCount(); }

Vector Path::currentPoint() const { return isDone() ? Vector() : m_points[m_index]; }

void Path::next() {
    if (m_index < getCount())
        ++m_index;
}

int Path::setIndex(int index) {
    if (index < 0 || index >= getCount())
        return -1;
    m_index = index;
    return 0;
}

} // namespace ks
