#include "geometry/PickGrid.h"

#include "geometry/ParallelRuns.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <new>
#include <thread>

namespace {

// About one item a cell in the finest grid; the bound keeps the cell table
// of a huge program within a few tens of megabytes.
constexpr double kMaxCells = 4.0 * 1024 * 1024;
constexpr size_t kItemsPerStopCheck = 4096;
// Points of a chain's piece (its last the next piece's first): an arc's
// pieces are short, so only those near a pick are looked at.
constexpr size_t kPointsPerPiece = 32;
constexpr size_t kItemsPerThread = 65536;
constexpr unsigned kMaxThreads = 8;

} // namespace

int64_t PickGrid::Level::column(double x, double left) const {
    return std::clamp<int64_t>(static_cast<int64_t>(std::floor((x - left) / cellWidth)), 0,
                               columns - 1);
}

int64_t PickGrid::Level::row(double y, double top) const {
    return std::clamp<int64_t>(static_cast<int64_t>(std::floor((y - top) / cellHeight)), 0,
                               rows - 1);
}

PickGrid::Area PickGrid::areaOf(const Cell& cell) const {
    constexpr double kEndless = std::numeric_limits<double>::infinity();
    const Level& level = m_levels[cell.level];
    const int64_t x = cell.column, y = cell.row;
    return {x == 0 ? -kEndless : m_left + double(x) * level.cellWidth,
            y == 0 ? -kEndless : m_top + double(y) * level.cellHeight,
            x == level.columns - 1 ? kEndless : m_left + double(x + 1) * level.cellWidth,
            y == level.rows - 1 ? kEndless : m_top + double(y + 1) * level.cellHeight};
}

uint32_t PickGrid::packedBox(const PictureBox& piece, const Level& level, int64_t column,
                             int64_t row) const {
    const double left = m_left + double(column) * level.cellWidth;
    const double top = m_top + double(row) * level.cellHeight;
    const double sides[] = {std::floor((piece.min.x - left) / level.cellWidth * kSteps),
                            std::floor((piece.min.y - top) / level.cellHeight * kSteps),
                            std::ceil((piece.max.x - left) / level.cellWidth * kSteps),
                            std::ceil((piece.max.y - top) / level.cellHeight * kSteps)};
    uint32_t packed = 0;
    for (int k = 0; k < 4; ++k) {
        // A piece beyond the grid's box (clamped into an edge cell).
        if (!(sides[k] >= -127 && sides[k] <= 127))
            return kWholeCell;
        packed |= uint32_t(uint8_t(int8_t(sides[k]))) << (8 * k);
    }
    return packed;
}

// The piece goes into the finest grid whose cells are at least as large as
// its box, so that it lies in at most two by two of them.
void PickGrid::addPiece(uint32_t item, const PictureBox& piece, std::vector<Entry>& out) const {
    const double width = double(piece.max.x) - piece.min.x;
    const double height = double(piece.max.y) - piece.min.y;
    size_t k = 0;
    while (k + 1 < m_levels.size() &&
           (width > m_levels[k].cellWidth || height > m_levels[k].cellHeight))
        ++k;
    const Level& level = m_levels[k];
    const int64_t x0 = level.column(piece.min.x, m_left), x1 = level.column(piece.max.x, m_left);
    const int64_t y0 = level.row(piece.min.y, m_top), y1 = level.row(piece.max.y, m_top);
    for (int64_t y = y0; y <= y1; ++y)
        for (int64_t x = x0; x <= x1; ++x)
            out.push_back({static_cast<uint32_t>(level.firstCell + y * level.columns + x), item,
                           packedBox(piece, level, x, y)});
}

std::vector<PickGrid::Entry> PickGrid::entriesOf(size_t first, size_t end, const ChainOf& chainOf,
                                                 const std::stop_token& stop) const {
    std::vector<Entry> entries;
    entries.reserve(end - first);
    std::vector<WidePoint> chain;
    for (size_t i = first; i < end; ++i) {
        if ((i - first) % kItemsPerStopCheck == 0 && stop.stop_requested())
            return {};
        chain.clear();
        chainOf(i, chain);
        // A long chain goes in by pieces, each into cells of its own size.
        for (size_t start = 0; start < chain.size(); start += kPointsPerPiece - 1) {
            PictureBox piece;
            for (size_t k = start; k < std::min(chain.size(), start + kPointsPerPiece); ++k)
                piece.include(chain[k]);
            addPiece(static_cast<uint32_t>(i), piece, entries);
            if (start + kPointsPerPiece >= chain.size())
                break;
        }
    }
    return entries;
}

std::optional<PickGrid> PickGrid::build(size_t count, const PictureBox& box, const ChainOf& chainOf,
                                        const std::stop_token& stop) {
    PickGrid grid;
    if (box.isEmpty() || count == 0)
        return grid;
    const double width = double(box.max.x) - box.min.x + 1;
    const double height = double(box.max.y) - box.min.y + 1;
    const double side = std::sqrt(width * height / std::clamp(double(count), 1.0, kMaxCells));
    grid.m_left = box.min.x;
    grid.m_top = box.min.y;
    int64_t columns = std::clamp<int64_t>(int64_t(std::ceil(width / side)), 1, int64_t(kMaxCells));
    int64_t rows = std::clamp<int64_t>(int64_t(std::ceil(height / side)), 1,
                                       std::max<int64_t>(1, int64_t(kMaxCells) / columns));
    int64_t cells = 0;
    for (;;) {
        grid.m_levels.push_back(
            {width / double(columns), height / double(rows), columns, rows, cells});
        cells += columns * rows;
        if (columns == 1 && rows == 1)
            break;
        columns = (columns + 1) / 2;
        rows = (rows + 1) / 2;
    }

    // Runs of items, one thread each; a run whose thread cannot start is
    // done here.
    const unsigned threads = static_cast<unsigned>(std::clamp<size_t>(
        count / kItemsPerThread, 1,
        std::min(kMaxThreads, std::max(1u, std::thread::hardware_concurrency()))));
    const size_t perThread = (count + threads - 1) / threads;
    std::vector<std::vector<Entry>> runs(threads);
    // A run out of memory must not end its thread with the exception: it
    // is thrown again here, once every run has ended.
    std::atomic<bool> outOfMemory = false;
    runInParallel(threads, [&](unsigned t) {
        try {
            runs[t] = grid.entriesOf(std::min(count, t * perThread),
                                     std::min(count, (t + 1) * perThread), chainOf, stop);
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
    });
    if (outOfMemory)
        throw std::bad_alloc();
    if (stop.stop_requested())
        return std::nullopt;

    // Counted per cell, then placed: items stay in order within a cell.
    grid.m_cellStart.assign(size_t(cells) + 1, 0);
    for (const std::vector<Entry>& run : runs)
        for (const Entry& e : run)
            ++grid.m_cellStart[e.cell + 1];
    for (size_t c = 0; c < size_t(cells); ++c)
        grid.m_cellStart[c + 1] += grid.m_cellStart[c];
    grid.m_items.resize(grid.m_cellStart[size_t(cells)]);
    grid.m_pieceBoxes.resize(grid.m_items.size());
    std::vector<uint32_t> next(grid.m_cellStart.begin(), grid.m_cellStart.end() - 1);
    for (std::vector<Entry>& run : runs) {
        for (const Entry& e : run) {
            grid.m_items[next[e.cell]] = e.item;
            grid.m_pieceBoxes[next[e.cell]++] = e.box;
        }
        std::vector<Entry>().swap(run);
    }
    return grid;
}
