#include "engine/world/CollisionGrid.h"

#include "engine/world/Object.h"
#include "engine/world/WorldBox.h"

#include <algorithm>
#include <cmath>

namespace ks {

namespace {

// A box covering more cells than this is kept in the wide list.
constexpr long WIDE_CELLS = 64;
// A query covering more cells than this reads the solid list instead.
constexpr long QUERY_CELLS = 1024;
// The most cells the grid lays out; larger areas get larger cells.
constexpr double MOST_CELLS = 1 << 20;

long cellCount(const GridPlace& place) {
    return static_cast<long>(place.right - place.left + 1) * (place.bottom - place.top + 1);
}

} // namespace

CollisionGrid::CollisionGrid() : m_cells(1) {}

void CollisionGrid::reset(const Box& area, float cell_size) {
    for (std::vector<Object*>& cell : m_cells)
        for (Object* p_o : cell)
            p_o->m_grid_place = GridPlace();
    for (Object* p_o : m_wide)
        p_o->m_grid_place = GridPlace();
    m_wide.clear();

    m_left = area.getCorner().getX();
    m_top = area.getCorner().getY();
    double size = cell_size > 0.0f ? cell_size : 1.0;
    const double width = std::isfinite(area.getHorizontal()) ? std::max(0.0f, area.getHorizontal()) : 0.0;
    const double height = std::isfinite(area.getVertical()) ? std::max(0.0f, area.getVertical()) : 0.0;
    const double cells = std::ceil(width / size) * std::ceil(height / size);
    if (cells > MOST_CELLS)
        size *= std::sqrt(cells / MOST_CELLS) * 1.01;
    if (!std::isfinite(m_left) || !std::isfinite(m_top))
        m_left = m_top = 0.0f;
    m_cells_per_space = 1.0 / size;
    m_columns = std::max(1, static_cast<int>(std::ceil(width / size)));
    m_rows = std::max(1, static_cast<int>(std::ceil(height / size)));
    m_cells.assign(static_cast<size_t>(m_columns) * m_rows, std::vector<Object*>());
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
bool CollisionGrid::cellsOf(const Box& box, GridPlace& place) const {
    const float left = box.getCorner().getX();
    const float top = box.getCorner().getY();
    const float right = left + box.getHorizontal();
    const float bottom = top + box.getVertical();
    if (!(right >= left) || !(bottom >= top))
        return false;
    place = GridPlace{column(left), row(top), column(right), row(bottom), {}};
    return true;
}

GridPlace CollisionGrid::placeFor(const Object* p_o) const {
    GridPlace place;
    if (!cellsOf(getWorldBox(p_o), place) || cellCount(place) > WIDE_CELLS)
        place = GridPlace{GridPlace::WIDE, 0, 0, 0, {}};
    return place;
}

void CollisionGrid::file(Object* p_o, const GridPlace& place) {
    GridPlace& filed = p_o->m_grid_place;
    filed = place;
    if (place.left == GridPlace::WIDE) {
        m_wide.push_back(p_o);
        return;
    }
    for (int y = place.top; y <= place.bottom; ++y)
        for (int x = place.left; x <= place.right; ++x) {
            std::vector<Object*>& cell = m_cells[static_cast<size_t>(y) * m_columns + x];
            if (filed.isSmall())
                filed.entryIn(x, y) = static_cast<int>(cell.size());
            cell.push_back(p_o);
        }
}

// Order within a cell means nothing, so the last entry fills the gap. Small
// objects know where their entries are; larger ones, rarer, are sought.
void CollisionGrid::unfile(Object* p_o) {
    GridPlace& place = p_o->m_grid_place;
    if (place.left == GridPlace::WIDE) {
        m_wide.erase(std::find(m_wide.begin(), m_wide.end(), p_o));
        place = GridPlace();
        return;
    }
    for (int y = place.top; y <= place.bottom; ++y)
        for (int x = place.left; x <= place.right; ++x) {
            std::vector<Object*>& cell = m_cells[static_cast<size_t>(y) * m_columns + x];
            const int entry = place.isSmall()
                                  ? place.entryIn(x, y)
                                  : static_cast<int>(std::find(cell.begin(), cell.end(), p_o) - cell.begin());
            Object* p_last = cell.back();
            cell[entry] = p_last;
            cell.pop_back();
            if (p_last != p_o && p_last->m_grid_place.isSmall())
                p_last->m_grid_place.entryIn(x, y) = entry;
        }
    place = GridPlace();
}

void CollisionGrid::insert(Object* p_o) { file(p_o, placeFor(p_o)); }

void CollisionGrid::remove(Object* p_o) {
    if (p_o->m_grid_place.isFiled())
        unfile(p_o);
}

void CollisionGrid::moved(Object* p_o) {
    const GridPlace place = placeFor(p_o);
    if (place.sameCells(p_o->m_grid_place))
        return;
    unfile(p_o);
    file(p_o, place);
}

bool CollisionGrid::gather(const Box& box, std::vector<Object*>& candidates) const {
    GridPlace place;
    if (!cellsOf(box, place) || cellCount(place) > QUERY_CELLS)
        return false;
    for (int y = place.top; y <= place.bottom; ++y)
        for (int x = place.left; x <= place.right; ++x) {
            const std::vector<Object*>& cell = m_cells[static_cast<size_t>(y) * m_columns + x];
            candidates.insert(candidates.end(), cell.begin(), cell.end());
        }
    candidates.insert(candidates.end(), m_wide.begin(), m_wide.end());
    return true;
}

} // namespace ks
