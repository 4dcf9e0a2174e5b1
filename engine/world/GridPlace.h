#pragma once

namespace ks {

/// The cells of the collision grid that an object was filed in: the columns
/// left to right and the rows top to bottom that its box covered then.
struct GridPlace {
    /// Not in the grid.
    static constexpr int NOT_FILED = -1;
    /// In the grid's list of objects too wide to file cell by cell.
    static constexpr int WIDE = -2;

    int left = NOT_FILED;
    int top = 0;
    int right = 0;
    int bottom = 0;
    /// For an object of at most two by two cells, where its entry sits in
    /// each of them (row by row), so that taking it out costs no search.
    int entries[4] = {};

    bool isFiled() const { return left != NOT_FILED; }
    bool isSmall() const { return left >= 0 && right - left <= 1 && bottom - top <= 1; }
    /// The entry's index in cell (x, y) of a small place.
    int& entryIn(int x, int y) { return entries[(y - top) * 2 + (x - left)]; }
    int entryIn(int x, int y) const { return entries[(y - top) * 2 + (x - left)]; }
    bool sameCells(const GridPlace& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

} // namespace ks
