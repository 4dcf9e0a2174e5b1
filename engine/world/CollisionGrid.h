#pragma once

#include "engine/core/Box.h"
#include "engine/world/GridPlace.h"

#include <vector>

namespace ks {

class Object;

// A uniform grid of square cells laid over an area of the world, in which
// each solid object is filed in every cell its world box covers, so that a
// collision query reads only the objects of the cells its own box covers.
// Positions beyond the area count as in the nearest edge cell, so objects
// outside the world have a place too. Objects whose box covers many cells,
// or whose box has no sensible extent, are kept in one list of their own
// that every query reads.
//
// A cell is found from a coordinate by a function that never decreases as
// the coordinate grows, so two boxes that touch (edges count) always share
// a cell: the grid only narrows the search, it never changes its result.
class CollisionGrid {
public:
    CollisionGrid();

    // Lays cells of about cell_size spaces over the area and forgets every
    // object it held.
    void reset(const Box& area, float cell_size);
    // Files the object under its world box; it must not be filed already.
    void insert(Object* p_o);
    void remove(Object* p_o);
    // Files the object again after its position changed.
    void moved(Object* p_o);

    // Appends every filed object whose world box may touch the box, some
    // perhaps more than once. false, appending nothing, when the box has no
    // sensible extent or covers so many cells that reading every solid
    // object costs less.
    bool gather(const Box& box, std::vector<Object*>& candidates) const;

    int getColumns() const { return m_columns; }
    int getRows() const { return m_rows; }

private:
    // The cells the box covers; false when its extent is negative or not a
    // number.
    bool cellsOf(const Box& box, GridPlace& place) const;
    GridPlace placeFor(const Object* p_o) const;
    int column(float x) const;
    int row(float y) const;
    void file(Object* p_o, const GridPlace& place);
    void unfile(Object* p_o);

    float m_left = 0.0f;
    float m_top = 0.0f;
    double m_cells_per_space = 1.0;
    int m_columns = 1;
    int m_rows = 1;
    std::vector<std::vector<Object*>> m_cells;
    std::vector<Object*> m_wide;
};

} // namespace ks
