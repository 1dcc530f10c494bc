#pragma once

#include "geometry/PicturePoint.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

// A uniform grid over the picture that tells which items (moves drawn as
// chains of lines) pass through which cell, so that a point is matched
// against the few items near it instead of all of them. Built once for one
// projection; read-only afterwards, so any thread may query it.
class PickGrid {
public:
    // Appends the picture points of item i's chain to out (out comes empty).
    // Called from the building thread only.
    using ChainOf = std::function<void(size_t item, std::vector<PicturePoint>& out)>;

    // The grid of items 0 .. count-1; empty when stop was requested meanwhile.
    static std::optional<PickGrid> build(size_t count, const ChainOf& chainOf,
                                         const std::stop_token& stop = {});

    // Visits every item whose chain passes through a cell that the box
    // [min, max] (picture units, inclusive) touches; an item may come more
    // than once, and some that pass only near the box come too.
    template <typename Visit>
    void visitNear(PicturePoint min, PicturePoint max, Visit&& visit) const;

private:
    struct CellRange {
        int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    };

    int64_t cellX(double x) const;
    int64_t cellY(double y) const;
    // Calls mark(cell) for each cell the line from a to b passes through.
    template <typename Mark> void walkCells(PicturePoint a, PicturePoint b, Mark&& mark) const;
    template <typename Mark>
    void walkChain(const std::vector<PicturePoint>& chain, Mark&& mark) const;

    double m_left = 0;
    double m_top = 0;
    double m_cellWidth = 1;
    double m_cellHeight = 1;
    int64_t m_columns = 0;
    int64_t m_rows = 0;
    std::vector<uint32_t>
        m_cellStart; // cell c's items: m_items[m_cellStart[c] .. m_cellStart[c + 1])
    std::vector<uint32_t> m_items;
};

template <typename Visit>
void PickGrid::visitNear(PicturePoint min, PicturePoint max, Visit&& visit) const {
    if (m_columns == 0 || max.x < m_left || max.y < m_top)
        return;
    const int64_t x0 = cellX(min.x), x1 = cellX(max.x);
    const int64_t y0 = cellY(min.y), y1 = cellY(max.y);
    for (int64_t y = y0; y <= y1; ++y)
        for (int64_t x = x0; x <= x1; ++x) {
            const size_t cell = static_cast<size_t>(y * m_columns + x);
            for (uint32_t k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k)
                visit(static_cast<size_t>(m_items[k]));
        }
}
