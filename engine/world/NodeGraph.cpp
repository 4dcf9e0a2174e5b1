#include "engine/world/NodeGraph.h"

#include <new>

namespace ks {

NodeGraph::NodeGraph(int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    const std::int64_t cells = static_cast<std::int64_t>(width) * height;
    // A boundary far larger than memory leaves the graph absent rather than
    // ending the program; the search then fails and says why.
    m_nodes.reset(new (std::nothrow) Node[static_cast<std::size_t>(cells)]);
    if (m_nodes) {
        m_width = width;
        m_height = height;
    }
}

bool NodeGraph::contains(GridCell cell) const {
    return cell.x >= 0 && cell.y >= 0 && cell.x < m_width && cell.y < m_height;
}

} // namespace ks
