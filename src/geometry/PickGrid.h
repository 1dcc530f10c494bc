#pragma once

#include "geometry/PictureBox.h"
#include "geometry/WidePoint.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

// Grids over the picture that tell which items (moves drawn as chains of
// lines) lie in which cell, so that a point is matched against the few items
// near it instead of all of them. The finest grid has about a cell per item;
// each coarser one halves it on both axes. An item goes in by pieces of its
// chain, each into the finest grid whose cells are as large as the piece, so
// that a piece takes at most four cells whatever its size. Built once for one projection (in
// parallel); read-only afterwards, so any thread may query it.
class PickGrid {
public:
    // Appends the picture points of item i's chain to out (out comes empty).
    // Called from several threads at once.
    using ChainOf = std::function<void(size_t item, std::vector<WidePoint>& out)>;

    // The grids of items 0 .. count-1, whose points all lie in box; empty
    // when stop was requested meanwhile. Throws std::bad_alloc when there
    // is not memory enough.
    static std::optional<PickGrid> build(size_t count, const PictureBox& box,
                                         const ChainOf& chainOf, const std::stop_token& stop = {});

    // What a cell or a piece covers, picture units: x in [left, right], y
    // in [top, bottom]; a cell on the grid's edge reaches on without end, as
    // points beyond the box go into it.
    struct Area {
        double left, top, right, bottom;
    };
    // A cell, as visitCells gives it to visitPieces.
    struct Cell {
        size_t index;
        size_t level;
        int64_t column, row;
    };
    // Visits each cell that the box [min, max] (picture units, inclusive)
    // touches and holds pieces: visit(const Cell&, const Area&).
    template <typename Visit>
    void visitCells(WidePoint min, WidePoint max, Visit&& visit) const;
    // Visits the pieces in the cell, of the latest items first:
    // visit(uint32_t item, const Area& around the piece). Every item passing
    // through the box given to visitCells comes so, some more than once.
    template <typename Visit> void visitPieces(const Cell& cell, Visit&& visit) const;

private:
    struct Level {
        double cellWidth = 1;
        double cellHeight = 1;
        int64_t columns = 1;
        int64_t rows = 1;
        int64_t firstCell = 0; // of this level in m_cellStart

        int64_t column(double x, double left) const;
        int64_t row(double y, double top) const;
    };
    // A piece of an item's chain in a cell of one level, with its box.
    struct Entry {
        uint32_t cell;
        uint32_t item;
        uint32_t box;
    };
    // A piece's box in a byte a side, in 32nds of a cell from the cell's
    // corner, widened to whole steps; kWholeCell when it does not fit.
    static constexpr uint32_t kWholeCell = 0x80808080;
    static constexpr double kSteps = 32;

    Area areaOf(const Cell& cell) const;
    uint32_t packedBox(const PictureBox& piece, const Level& level, int64_t column,
                       int64_t row) const;
    void addPiece(uint32_t item, const PictureBox& piece, std::vector<Entry>& out) const;
    // The pieces of items [first, end) in the cells they go into; threads
    // may do it for different runs at once.
    std::vector<Entry> entriesOf(size_t first, size_t end, const ChainOf& chainOf,
                                 const std::stop_token& stop) const;

    double m_left = 0;
    double m_top = 0;
    std::vector<Level> m_levels; // finest first
    std::vector<uint32_t>
        m_cellStart; // cell c's items: m_items[m_cellStart[c] .. m_cellStart[c + 1])
    std::vector<uint32_t> m_items;
    std::vector<uint32_t> m_pieceBoxes; // beside m_items
};

template <typename Visit>
void PickGrid::visitCells(WidePoint min, WidePoint max, Visit&& visit) const {
    for (size_t k = 0; k < m_levels.size(); ++k) {
        const Level& level = m_levels[k];
        const int64_t x0 = level.column(min.x, m_left), x1 = level.column(max.x, m_left);
        const int64_t y0 = level.row(min.y, m_top), y1 = level.row(max.y, m_top);
        for (int64_t y = y0; y <= y1; ++y)
            for (int64_t x = x0; x <= x1; ++x) {
                const Cell cell{static_cast<size_t>(level.firstCell + y * level.columns + x), k, x,
                                y};
                if (m_cellStart[cell.index] != m_cellStart[cell.index + 1])
                    visit(cell, areaOf(cell));
            }
    }
}

template <typename Visit> void PickGrid::visitPieces(const Cell& cell, Visit&& visit) const {
    const Area area = areaOf(cell);
    const Level& level = m_levels[cell.level];
    const double left = m_left + double(cell.column) * level.cellWidth;
    const double top = m_top + double(cell.row) * level.cellHeight;
    const double stepX = level.cellWidth / kSteps, stepY = level.cellHeight / kSteps;
    for (uint32_t k = m_cellStart[cell.index + 1]; k-- > m_cellStart[cell.index];) {
        const uint32_t box = m_pieceBoxes[k];
        if (box == kWholeCell) {
            visit(m_items[k], area);
            continue;
        }
        const auto side = [box](int byte) { return double(int8_t(uint8_t(box >> (8 * byte)))); };
        visit(m_items[k], Area{left + side(0) * stepX, top + side(1) * stepY,
                               left + side(2) * stepX, top + side(3) * stepY});
    }
}
