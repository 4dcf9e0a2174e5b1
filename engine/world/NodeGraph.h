#pragma once

#include "engine/world/GridCell.h"

#include <cstdint>
#include <limits>
#include <memory>

namespace ks {

/// The per-cell data of one path search: one node per cell of a grid of
/// width x height cells. The graph keeps the size it was built with, so a
/// world boundary that changes during the search never changes which cells
/// exist. A grid without cells, or one too large to allocate, leaves the
/// graph absent.
class NodeGraph {
public:
    /// What the search knows of one cell.
    struct Node {
        /// The cost of the best known way from the start; unreached until set.
        float g = std::numeric_limits<float>::infinity();
        /// g plus the estimated cost from here to the goal.
        float f = std::numeric_limits<float>::infinity();
        /// The cell the best known way arrives from; outside the grid until set.
        GridCell parent{-1, -1};
        bool open = false;   ///< Whether the cell waits in the search's open set.
        bool closed = false; ///< Whether the cell's best way is final.
    };

    /// A graph of width x height cells, every node as yet unreached.
    NodeGraph(int width, int height);

    /// Whether the nodes exist: false for a grid without cells or too large.
    bool isAllocated() const { return m_nodes != nullptr; }
    /// The number of columns the graph was built with.
    int getWidth() const { return m_width; }
    /// The number of rows the graph was built with.
    int getHeight() const { return m_height; }

    /// Whether the cell is one of the graph's own.
    bool contains(GridCell cell) const;
    /// The cell's node; the cell must be contained.
    Node& at(GridCell cell) { return m_nodes[index(cell)]; }
    /// The cell's node, to read; the cell must be contained.
    const Node& at(GridCell cell) const { return m_nodes[index(cell)]; }

private:
    std::int64_t index(GridCell cell) const { return static_cast<std::int64_t>(cell.y) * m_width + cell.x; }

    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<Node[]> m_nodes;
};

} // namespace ks
