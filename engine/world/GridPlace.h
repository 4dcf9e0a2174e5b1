#pragma once

namespace ks {

/// The cells of the collision grid (in the layer of the object's kind) that
/// an object was filed in: the columns left to right and the rows top to
/// bottom that its box covered then.
struct GridPlace {
    /// Not in the grid.
    static constexpr int NOT_FILED = -1;
    /// In the grid's list of objects too wide to file cell by cell.
    static constexpr int WIDE = -2;

    int left = NOT_FILED; ///< The first column, or NOT_FILED or WIDE.
    int top = 0;          ///< The first row.
    int right = 0;        ///< The last column.
    int bottom = 0;       ///< The last row.
    /// For an object of at most two by two cells, where its entry sits in
    /// each of them (row by row), so that taking it out costs no search.
    int entries[4] = {};

    /// Whether the object is in the grid, cell by cell or as a wide one.
    bool isFiled() const { return left != NOT_FILED; }
    /// Whether the object is filed cell by cell in at most two by two cells.
    bool isSmall() const { return left >= 0 && right - left <= 1 && bottom - top <= 1; }
    /// The entry's index in cell (x, y) of a small place.
    int& entryIn(int x, int y) { return entries[(y - top) * 2 + (x - left)]; }
    /// The entry's index in cell (x, y) of a small place, to read.
    int entryIn(int x, int y) const { return entries[(y - top) * 2 + (x - left)]; }
    /// Whether both places cover the same columns and rows.
    bool sameCells(const GridPlace& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

} // namespace ks
