#pragma once

namespace ks {

// The cells of the collision grid that an object was filed in: the columns
// left to right and the rows top to bottom that its box covered then.
struct GridPlace {
    // Not in the grid.
    static constexpr int NOT_FILED = -1;
    // In the grid's list of objects too wide to file cell by cell.
    static constexpr int WIDE = -2;

    int left = NOT_FILED;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool isFiled() const { return left != NOT_FILED; }
    bool operator==(const GridPlace& other) const = default;
};

} // namespace ks
