#include "geometry/PickGrid.h"

#include "geometry/PictureBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// About one item a cell on average; the bound keeps the cell table of a
// huge program within a few tens of megabytes.
constexpr double kMaxCells = 4.0 * 1024 * 1024;
constexpr size_t kItemsPerStopCheck = 4096;

} // namespace

int64_t PickGrid::cellX(double x) const {
    return std::clamp<int64_t>(static_cast<int64_t>(std::floor((x - m_left) / m_cellWidth)), 0,
                               m_columns - 1);
}

int64_t PickGrid::cellY(double y) const {
    return std::clamp<int64_t>(static_cast<int64_t>(std::floor((y - m_top) / m_cellHeight)), 0,
                               m_rows - 1);
}

// Steps from cell to cell along the line, always into the neighbour whose
// border the line meets first, so that no cell it crosses is left out.
template <typename Mark>
void PickGrid::walkCells(PicturePoint a, PicturePoint b, Mark&& mark) const {
    int64_t x = cellX(a.x), y = cellY(a.y);
    const int64_t endX = cellX(b.x), endY = cellY(b.y);
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const int stepX = dx > 0 ? 1 : -1, stepY = dy > 0 ? 1 : -1;
    constexpr double kNever = std::numeric_limits<double>::infinity();
    const auto firstBorder = [](double from, double origin, double size, int64_t cell, int step,
                                double d) {
        if (d == 0)
            return kNever;
        const double border = origin + size * double(cell + (step > 0 ? 1 : 0));
        return (border - from) / d;
    };
    double tX = firstBorder(a.x, m_left, m_cellWidth, x, stepX, dx);
    double tY = firstBorder(a.y, m_top, m_cellHeight, y, stepY, dy);
    const double deltaX = dx == 0 ? kNever : m_cellWidth / std::fabs(dx);
    const double deltaY = dy == 0 ? kNever : m_cellHeight / std::fabs(dy);
    mark(y * m_columns + x);
    // Rounding may turn a corner late: the count of steps still ends it.
    for (int64_t steps = std::abs(endX - x) + std::abs(endY - y); steps > 0; --steps) {
        if ((tX < tY && x != endX) || y == endY) {
            x += stepX;
            tX += deltaX;
        } else {
            y += stepY;
            tY += deltaY;
        }
        mark(y * m_columns + x);
    }
}

template <typename Mark>
void PickGrid::walkChain(const std::vector<PicturePoint>& chain, Mark&& mark) const {
    int64_t last = -1;
    const auto once = [&](int64_t cell) {
        if (cell != last)
            mark(cell);
        last = cell;
    };
    if (chain.size() == 1)
        once(cellY(chain[0].y) * m_columns + cellX(chain[0].x));
    for (size_t k = 1; k < chain.size(); ++k)
        walkCells(chain[k - 1], chain[k], once);
}

std::optional<PickGrid> PickGrid::build(size_t count, const ChainOf& chainOf,
                                        const std::stop_token& stop) {
    PickGrid grid;
    std::vector<PicturePoint> chain;
    PictureBox box;
    for (size_t i = 0; i < count; ++i) {
        if (i % kItemsPerStopCheck == 0 && stop.stop_requested())
            return std::nullopt;
        chain.clear();
        chainOf(i, chain);
        for (const PicturePoint& p : chain)
            box.include(p);
    }
    if (box.isEmpty())
        return grid;
    const double width = double(box.max.x) - box.min.x + 1;
    const double height = double(box.max.y) - box.min.y + 1;
    const double cells = std::clamp(double(count), 1.0, kMaxCells);
    const double side = std::sqrt(width * height / cells);
    grid.m_left = box.min.x;
    grid.m_top = box.min.y;
    grid.m_columns = std::clamp<int64_t>(int64_t(std::ceil(width / side)), 1, int64_t(kMaxCells));
    grid.m_rows = std::clamp<int64_t>(int64_t(std::ceil(height / side)), 1,
                                      std::max<int64_t>(1, int64_t(kMaxCells) / grid.m_columns));
    grid.m_cellWidth = width / double(grid.m_columns);
    grid.m_cellHeight = height / double(grid.m_rows);

    // Two passes over the chains: count each cell's items, then place them.
    const size_t cellCount = size_t(grid.m_columns * grid.m_rows);
    grid.m_cellStart.assign(cellCount + 1, 0);
    for (size_t i = 0; i < count; ++i) {
        if (i % kItemsPerStopCheck == 0 && stop.stop_requested())
            return std::nullopt;
        chain.clear();
        chainOf(i, chain);
        grid.walkChain(chain, [&](int64_t cell) { ++grid.m_cellStart[size_t(cell) + 1]; });
    }
    for (size_t c = 0; c < cellCount; ++c)
        grid.m_cellStart[c + 1] += grid.m_cellStart[c];
    grid.m_items.resize(grid.m_cellStart[cellCount]);
    std::vector<uint32_t> next(grid.m_cellStart.begin(), grid.m_cellStart.end() - 1);
    for (size_t i = 0; i < count; ++i) {
        if (i % kItemsPerStopCheck == 0 && stop.stop_requested())
            return std::nullopt;
        chain.clear();
        chainOf(i, chain);
        grid.walkChain(chain,
                       [&](int64_t cell) { grid.m_items[next[size_t(cell)]++] = uint32_t(i); });
    }
    return grid;
}
