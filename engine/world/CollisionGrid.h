#pragma once

#include "engine/core/Box.h"
#include "engine/world/CollisionFilter.h"
#include "engine/world/GridPlace.h"

#include <array>
#include <cstddef>
#include <vector>

namespace ks {

class Object;

/// A uniform grid of square cells laid over an area of the world, in which
/// each solid object is filed in every cell its world box covers, so that a
/// collision query reads only the objects of the cells its own box covers.
/// Each entry keeps the edges of the object's world box, so that a query tests
/// the boxes of a cell one after the other without reaching into the objects.
///
/// Objects of each collision kind have cells of their own (a layer, laid
/// out when the first object of that kind is filed), and a query reads only
/// the layers of the kinds its mask holds. So a crowd of one kind costs
/// nothing to the queries of objects that do not meet that kind: a bullet
/// that meets no bullets reads past none of them. Of the objects that touch
/// the query's box, only those whose own mask holds the query's kind are
/// reported. A layer over the largest grid takes some 24 megabytes, so a
/// game that spreads its objects over many kinds in a very large world pays
/// for it in memory.
/// Positions beyond the area count as in the nearest edge cell, so objects
/// outside the world have a place too. Objects whose box covers many cells,
/// or whose box has no sensible extent, are kept in one list of their own
/// that every query reads.
///
/// A cell is found from a coordinate by a function that never decreases as
/// the coordinate grows, so two boxes that touch (edges count) always share
/// a cell: the grid only narrows the search, it never changes its result.
class CollisionGrid {
public:
    /// A grid of one cell, until reset lays cells over an area.
    CollisionGrid();

    /// Lays cells of about cell_size spaces over the area and forgets every
    /// object it held.
    void reset(const Box& area, float cell_size);
    /// Files the object under its world box; it must not be filed already.
    void insert(Object* p_o);
    /// Takes the object out of the grid; nothing for an object not filed.
    void remove(Object* p_o);
    /// Files the object again after its position changed.
    void moved(Object* p_o);
    /// Files the object in the layer of its new collision kind; it was
    /// filed under the old one.
    void kindChanged(Object* p_o, int old_kind);

    /// Appends every filed object other than the one left out whose world box
    /// intersects the box (boxIntersectsBox) and that meets the filter, each
    /// once, in no particular order. false, appending nothing, when the box
    /// has no sensible extent or covers so many cells that testing every
    /// solid object costs less.
    bool findTouching(const Box& box, const CollisionFilter& filter, const Object* p_left_out,
                      std::vector<Object*>& found) const;

private:
    // The edges of a world box as boxIntersectsBox computes them: the far
    // edges are the float sums of corner and extent.
    struct Edges {
        float left;
        float top;
        float right;
        float bottom;
    };
    // An object filed in several cells has an entry in each; the top left
    // cell of its place follows from the edges (column and row of the near
    // edges), so a query that reads several of those cells can report it
    // from one of them only.
    struct Entry {
        Edges edges;
        Object* p_o;
    };
    using Cell = std::vector<Entry>;
    // The cells of the objects of one kind, and its list of wide ones.
    struct Layer {
        std::vector<Cell> cells;
        Cell wide;
    };

    static bool overlap(const Edges& a, const Edges& b);

    // The box's edges and the cells they cover; false when the box's extent
    // is negative or not a number.
    bool cellsOf(const Box& box, Edges& edges, GridPlace& place) const;
    GridPlace placeFor(const Box& world_box, Edges& edges) const;
    int column(float x) const;
    int row(float y) const;
    Cell& cellAt(Layer& layer, int x, int y) { return layer.cells[static_cast<std::size_t>(y) * m_columns + x]; }
    // The layer of the kind, its cells laid out if they were not.
    Layer& filledLayer(int kind);
    // The index of the object's entry in cell (x, y) of its place.
    int entryOf(const Object* p_o, const Cell& cell, int x, int y) const;
    void file(Object* p_o, const GridPlace& place, const Edges& edges);
    void unfile(Object* p_o, int kind);
    void touchingIn(const Layer& layer, int x, int y, const GridPlace& query, const Edges& edges,
                    const CollisionFilter& filter, const Object* p_left_out, std::vector<Object*>& found) const;

    float m_left = 0.0f;
    float m_top = 0.0f;
    double m_cells_per_space = 1.0;
    int m_columns = 1;
    int m_rows = 1;
    std::array<Layer, COLLISION_KIND_COUNT> m_layers;
    // The kinds whose layers have their cells laid out.
    CollisionMask m_filled_layers = 0;
};

} // namespace ks
