#pragma once

#include "engine/core/Vector.h"

namespace ks {

// An axis-aligned rectangle: the top-left corner and the extents along x and
// y, in spaces. It covers corner.x to corner.x + horizontal and corner.y to
// corner.y + vertical, both ends included.
class Box {
public:
    Box() = default;
    Box(Vector corner, float horizontal, float vertical);

    Vector getCorner() const { return m_corner; }
    void setCorner(Vector corner) { m_corner = corner; }
    float getHorizontal() const { return m_horizontal; }
    void setHorizontal(float horizontal) { m_horizontal = horizontal; }
    float getVertical() const { return m_vertical; }
    void setVertical(float vertical) { m_vertical = vertical; }

    bool operator==(const Box& other) const;
    bool operator!=(const Box& other) const { return !(*this == other); }

private:
    Vector m_corner;
    float m_horizontal = 0.0f;
    float m_vertical = 0.0f;
};

} // namespace ks
