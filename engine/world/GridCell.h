#pragma once

namespace ks {

/// One whole-space cell of the world's grid. Cell (x, y) is the world
/// position (x, y).
struct GridCell {
    int x = 0;
    int y = 0;

    bool operator==(const GridCell& other) const { return x == other.x && y == other.y; }
    bool operator!=(const GridCell& other) const { return !(*this == other); }
};

} // namespace ks
