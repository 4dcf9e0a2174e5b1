#include "engine/world/CollisionGrid.h"

#include "engine/core/Utility.h"
#include "engine/world/Object.h"
#include "engine/world/WorldBox.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace ks {

namespace {

// A box covering more cells than this is kept in the wide list.
constexpr long WIDE_CELLS = 64;
// A query covering more cells than this tests every solid object instead.
constexpr long QUERY_CELLS = 1024;
// The most cells the grid lays out; larger areas get larger cells.
constexpr double MOST_CELLS = 1 << 20;

long cellCount(const GridPlace& place) {
    return static_cast<long>(place.right - place.left + 1) * (place.bottom - place.top + 1);
}

} // namespace

CollisionGrid::CollisionGrid() = default;

// For boxes whose far edges are not before their near ones (every box the
// cells hold, and every query they answer), boxIntersectsBox comes down to
// this: each box starts no later than the other ends, on both axes.
bool CollisionGrid::overlap(const Edges& a, const Edges& b) {
    return (a.left <= b.right) & (b.left <= a.right) & (a.top <= b.bottom) & (b.top <= a.bottom);
}

void CollisionGrid::reset(const Box& area, float cell_size) {
    for (Layer& layer : m_layers) {
        for (const Cell& cell : layer.cells)
            for (const Entry& entry : cell)
                entry.p_o->m_grid_place = GridPlace();
        for (const Entry& entry : layer.wide)
            entry.p_o->m_grid_place = GridPlace();
        layer = Layer();
    }
    m_filled_layers = 0;

    m_left = area.getCorner().getX();
    m_top = area.getCorner().getY();
    if (!std::isfinite(m_left) || !std::isfinite(m_top))
        m_left = m_top = 0.0f;
    double size = cell_size > 0.0f ? cell_size : 1.0;
    const double width = std::isfinite(area.getHorizontal()) ? std::max(0.0f, area.getHorizontal()) : 0.0;
    const double height = std::isfinite(area.getVertical()) ? std::max(0.0f, area.getVertical()) : 0.0;
    const double cells = std::ceil(width / size) * std::ceil(height / size);
    if (cells > MOST_CELLS)
        size *= std::sqrt(cells / MOST_CELLS) * 1.01;
    m_cells_per_space = 1.0 / size;
    m_columns = std::max(1, static_cast<int>(std::ceil(width / size)));
    m_rows = std::max(1, static_cast<int>(std::ceil(height / size)));
}

CollisionGrid::Layer& CollisionGrid::filledLayer(int kind) {
    Layer& layer = m_layers[kind];
    if ((m_filled_layers & kindMask(kind)) == 0) {
        layer.cells.assign(static_cast<std::size_t>(m_columns) * m_rows, Cell());
        m_filled_layers |= kindMask(kind);
    }
    return layer;
}

// Never decreasing in x; beyond the area, the edge columns.
int CollisionGrid::column(float x) const {
    const double at = (static_cast<double>(x) - m_left) * m_cells_per_space;
    if (!(at > 0.0))
        return 0;
    return at >= m_columns ? m_columns - 1 : static_cast<int>(at);
}

int CollisionGrid::row(float y) const {
    const double at = (static_cast<double>(y) - m_top) * m_cells_per_space;
    if (!(at > 0.0))
        return 0;
    return at >= m_rows ? m_rows - 1 : static_cast<int>(at);
}

// The far edges are summed in float, exactly as the box test sums them, so
// that the cells cover the very interval the test compares against.
bool CollisionGrid::cellsOf(const Box& box, Edges& edges, GridPlace& place) const {
    const float left = box.getCorner().getX();
    const float top = box.getCorner().getY();
    edges = Edges{left, top, left + box.getHorizontal(), top + box.getVertical()};
    if (!(edges.right >= left) || !(edges.bottom >= top))
        return false;
    place = GridPlace{column(left), row(top), column(edges.right), row(edges.bottom), {}};
    return true;
}

GridPlace CollisionGrid::placeFor(const Box& world_box, Edges& edges) const {
    GridPlace place;
    if (!cellsOf(world_box, edges, place) || cellCount(place) > WIDE_CELLS)
        place = GridPlace{GridPlace::WIDE, 0, 0, 0, {}};
    return place;
}

int CollisionGrid::entryOf(const Object* p_o, const Cell& cell, int x, int y) const {
    const GridPlace& place = p_o->m_grid_place;
    if (place.isSmall())
        return place.entryIn(x, y);
    const auto found = std::find_if(cell.begin(), cell.end(), [p_o](const Entry& entry) { return entry.p_o == p_o; });
    return static_cast<int>(found - cell.begin());
}

void CollisionGrid::file(Object* p_o, const GridPlace& place, const Edges& edges) {
    GridPlace& filed = p_o->m_grid_place;
    filed = place;
    Layer& layer = filledLayer(p_o->getCollisionKind());
    if (place.left == GridPlace::WIDE) {
        layer.wide.push_back(Entry{edges, p_o});
        return;
    }
    for (int y = place.top; y <= place.bottom; ++y)
        for (int x = place.left; x <= place.right; ++x) {
            Cell& cell = cellAt(layer, x, y);
            if (filed.isSmall())
                filed.entryIn(x, y) = static_cast<int>(cell.size());
            cell.push_back(Entry{edges, p_o});
        }
}

// Order within a cell means nothing, so the last entry fills the gap.
void CollisionGrid::unfile(Object* p_o, int kind) {
    GridPlace& place = p_o->m_grid_place;
    Layer& layer = m_layers[kind];
    if (place.left == GridPlace::WIDE) {
        layer.wide.erase(layer.wide.begin() + entryOf(p_o, layer.wide, 0, 0));
        place = GridPlace();
        return;
    }
    for (int y = place.top; y <= place.bottom; ++y)
        for (int x = place.left; x <= place.right; ++x) {
            Cell& cell = cellAt(layer, x, y);
            const int entry = entryOf(p_o, cell, x, y);
            Object* p_last = cell.back().p_o;
            cell[entry] = cell.back();
            cell.pop_back();
            if (p_last != p_o && p_last->m_grid_place.isSmall())
                p_last->m_grid_place.entryIn(x, y) = entry;
        }
    place = GridPlace();
}

void CollisionGrid::insert(Object* p_o) {
    Edges edges;
    const GridPlace place = placeFor(getWorldBox(p_o), edges);
    file(p_o, place, edges);
}

void CollisionGrid::remove(Object* p_o) {
    if (p_o->m_grid_place.isFiled())
        unfile(p_o, p_o->getCollisionKind());
}

// Most moves stay within the same cells: then only the boxes change.
void CollisionGrid::moved(Object* p_o) {
    Edges edges;
    const GridPlace place = placeFor(getWorldBox(p_o), edges);
    const GridPlace& filed = p_o->m_grid_place;
    const int kind = p_o->getCollisionKind();
    if (!place.sameCells(filed)) {
        unfile(p_o, kind);
        file(p_o, place, edges);
        return;
    }
    Layer& layer = m_layers[kind];
    if (place.left == GridPlace::WIDE) {
        layer.wide[entryOf(p_o, layer.wide, 0, 0)].edges = edges;
        return;
    }
    for (int y = place.top; y <= place.bottom; ++y)
        for (int x = place.left; x <= place.right; ++x) {
            Cell& cell = cellAt(layer, x, y);
            cell[entryOf(p_o, cell, x, y)].edges = edges;
        }
}

void CollisionGrid::kindChanged(Object* p_o, int old_kind) {
    if (!p_o->m_grid_place.isFiled())
        return;
    unfile(p_o, old_kind);
    insert(p_o);
}

// The cells the query reads and the cells an object fills overlap in a
// rectangle; the object is reported from that rectangle's top left cell: in
// the query's first column (row) any column (row) of the object's place
// will do, in the others only the object's first.
void CollisionGrid::touchingIn(const Layer& layer, int x, int y, const GridPlace& query, const Edges& edges,
                               const CollisionFilter& filter, const Object* p_left_out,
                               std::vector<Object*>& found) const {
    const Cell& cell = layer.cells[static_cast<std::size_t>(y) * m_columns + x];
    const bool any_column = x == query.left;
    const bool any_row = y == query.top;
    // Every entry is written and only the touching ones are kept: in a crowded
    // cell whether a box touches is a coin toss, which a branch guesses badly.
    std::size_t kept = found.size();
    found.resize(kept + cell.size());
    // The layer holds kinds the query meets; whether an object meets the
    // query's kind is asked last, of the few it would report.
    for (const Entry& entry : cell) {
        found[kept] = entry.p_o;
        const bool touching = overlap(edges, entry.edges) & (entry.p_o != p_left_out);
        kept += touching && (any_column || column(entry.edges.left) == x) && (any_row || row(entry.edges.top) == y) &&
                filter.meets(entry.p_o->getCollisionFilter());
    }
    found.resize(kept);
}

bool CollisionGrid::findTouching(const Box& box, const CollisionFilter& filter, const Object* p_left_out,
                                 std::vector<Object*>& found) const {
    Edges edges;
    GridPlace place;
    if (!cellsOf(box, edges, place) || cellCount(place) > QUERY_CELLS)
        return false;
    // Only the layers of the kinds the mask holds.
    for (CollisionMask kinds = m_filled_layers & filter.mask; kinds != 0; kinds &= kinds - 1) {
        const Layer& layer = m_layers[std::countr_zero(kinds)];
        for (int y = place.top; y <= place.bottom; ++y)
            for (int x = place.left; x <= place.right; ++x)
                touchingIn(layer, x, y, place, edges, filter, p_left_out, found);
        // Wide boxes may be irregular, so the box test itself decides for them.
        for (const Entry& entry : layer.wide)
            if (entry.p_o != p_left_out && filter.meets(entry.p_o->getCollisionFilter()) &&
                boxIntersectsBox(box, getWorldBox(entry.p_o)))
                found.push_back(entry.p_o);
    }
    return true;
}

} // namespace ks
