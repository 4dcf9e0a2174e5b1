#pragma once

namespace ks {

/// One whole-space cell of the world's grid. Cell (x, y) is the world
/// position (x, y).
struct GridCell {
    int x = 0; ///< The column.
    int y = 0; ///< The row.

    /// Whether both cells are the same.
    bool operator==(const GridCell& other) const { return x == other.x && y == other.y; }
    /// Whether the cells differ.
    bool operator!=(const GridCell& other) const { return !(*this == other); }
};

} // namespace ks
