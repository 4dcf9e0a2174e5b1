/*
 * Keeps waypoints and an index that next() moves forward until it equals the point count, which is
 * the done state.
 */
#include "engine/world/Path.h"

#include "engine/core/AttributeText.h"

namespace ks {

Path::Path(const std::vector<Vector>& points) : m_points(points) {}

bool Path::isDone() const { return m_index >= getCount(); }

Vector Path::currentPoint() const { return isDone() ? Vector() : m_points[m_index]; }

void Path::next() {
    if (m_index < getCount())
        ++m_index;
}

// Unlike next(), this refuses the point count itself: with 3 points, 2 is accepted and 3 gives -1.
int Path::setIndex(int index) {
    if (index < 0 || index >= getCount())
        return -1;
    m_index = index;
    return 0;
}

std::string toString(const Path& path) {
    std::string text;
    for (const Vector& point : path.getPoints())
        text += toString(point.getX()) + " " + toString(point.getY()) + "|";
    return text;
}

} // namespace ks
