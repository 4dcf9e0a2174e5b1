#pragma once

#include "engine/core/Vector.h"

#include <string>
#include <vector>

namespace ks {

/// Waypoints for an object to walk, with the index of the point it is heading
/// for. Copies are deep.
class Path {
public:
    /// A path without points, which is done.
    Path() = default;
    /// A path through the points, heading for the first.
    explicit Path(const std::vector<Vector>& points);

    /// True when the index is not below the number of points (an empty path
    /// is done).
    bool isDone() const;
    /// The point at the index, or (0, 0) past the end.
    Vector currentPoint() const;
    /// Moves to the next point, never beyond the number of points.
    void next();

    /// The index of the point the path is heading for.
    int getIndex() const { return m_index; }
    /// Sets the index when 0 <= index < number of points (0); else -1.
    int setIndex(int index);

    /// The points, in walking order.
    const std::vector<Vector>& getPoints() const { return m_points; }
    /// Replaces the points and keeps the index.
    void setPoints(const std::vector<Vector>& points) { m_points = points; }
    /// The number of points.
    int getCount() const { return static_cast<int>(m_points.size()); }

private:
    std::vector<Vector> m_points;
    int m_index = 0;
};

/// Every point as "x y|", in order, for attribute text; an empty path gives
/// an empty text.
std::string toString(const Path& path);

} // namespace ks
