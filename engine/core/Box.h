#pragma once

#include "engine/core/Vector.h"

namespace ks {

/// An axis-aligned rectangle: the top-left corner and the extents along x and
/// y, in spaces. It covers corner.x to corner.x + horizontal and corner.y to
/// corner.y + vertical, both ends included.
class Box {
public:
    /// An empty box at the origin.
    Box() = default;
    /// The box from the corner with the given extents.
    Box(Vector corner, float horizontal, float vertical);

    /// The top-left corner.
    Vector getCorner() const { return m_corner; }
    /// Moves the top-left corner, keeping the extents.
    void setCorner(Vector corner) { m_corner = corner; }
    /// The extent along x.
    float getHorizontal() const { return m_horizontal; }
    /// Sets the extent along x.
    void setHorizontal(float horizontal) { m_horizontal = horizontal; }
    /// The extent along y.
    float getVertical() const { return m_vertical; }
    /// Sets the extent along y.
    void setVertical(float vertical) { m_vertical = vertical; }

    /// Whether corner and extents are equal.
    bool operator==(const Box& other) const;
    /// Whether corner or extents differ.
    bool operator!=(const Box& other) const { return !(*this == other); }

private:
    Vector m_corner;
    float m_horizontal = 0.0f;
    float m_vertical = 0.0f;
};

} // namespace ks
