#include "view/MovePicker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <system_error>
#include <unordered_set>
#include <vector>

namespace {

std::optional<PickGrid> gridOf(const PickableMoves& moves, const PictureBox& box,
                               const std::stop_token& stop) {
    try {
        return PickGrid::build(
            moves.count(), box,
            [&moves](size_t item, std::vector<WidePoint>& out) { moves.chainOf(item, out); },
            stop);
    } catch (const std::bad_alloc&) {
        return std::nullopt; // nothing can be picked; the program itself stays
    }
}

// Squared distance from (px, py) to the segment a-b, in pixels.
double squaredDistance(double px, double py, DevicePoint a, DevicePoint b) {
    const double ax = double(a.x), ay = double(a.y);
    const double dx = double(b.x) - ax, dy = double(b.y) - ay;
    const double length = dx * dx + dy * dy;
    double t = length > 0 ? ((px - ax) * dx + (py - ay) * dy) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = ax + t * dx - px, ey = ay + t * dy - py;
    return ex * ex + ey * ey;
}

// Squared distance from (x, y) to the chain drawn with the mapping, pixels.
double squaredDistanceTo(const std::vector<WidePoint>& chain, const ViewMapping& mapping,
                         int64_t x, int64_t y) {
    double nearest = std::numeric_limits<double>::infinity();
    if (chain.empty())
        return nearest;
    DevicePoint last = mapping.toDevice(chain.front());
    if (chain.size() == 1)
        return squaredDistance(double(x), double(y), last, last);
    for (size_t k = 1; k < chain.size(); ++k) {
        const DevicePoint next = mapping.toDevice(chain[k]);
        nearest = std::min(nearest, squaredDistance(double(x), double(y), last, next));
        last = next;
    }
    return nearest;
}

// The least squared distance from (x, y) to a point in the area as drawn:
// the area's edges are mapped and rounded as its points would be.
double squaredDistanceTo(const PickGrid::Area& area, const ViewMapping& mapping, int64_t x,
                         int64_t y) {
    if (mapping.extentX == 0 || mapping.extentY == 0)
        return 0; // everything maps onto the origin
    const auto pixelX = [&](double v) {
        return std::round(v * mapping.clientX / mapping.extentX) + mapping.originX;
    };
    const auto pixelY = [&](double v) {
        return std::round(v * mapping.clientY / mapping.extentY) + mapping.originY;
    };
    const auto gap = [](double p, double from, double to) {
        return std::max({0.0, std::min(from, to) - p, p - std::max(from, to)});
    };
    const double dx = gap(double(x), pixelX(area.left), pixelX(area.right));
    const double dy = gap(double(y), pixelY(area.top), pixelY(area.bottom));
    return dx * dx + dy * dy;
}

} // namespace

MovePicker::MovePicker(PickableMoves moves, const PictureBox& box) : m_moves(moves) {
    std::promise<std::optional<PickGrid>> built;
    m_grid = built.get_future().share();
    try {
        m_builder = std::thread(
            [this, box, stop = m_stop.get_token()](std::promise<std::optional<PickGrid>> result) {
                result.set_value(gridOf(m_moves, box, stop));
            },
            std::move(built));
    } catch (const std::system_error&) {
        // No thread to spare: the grid is built here instead.
        built.set_value(gridOf(m_moves, box, m_stop.get_token()));
    }
}

MovePicker::~MovePicker() {
    m_stop.request_stop();
    if (m_builder.joinable())
        m_builder.join();
}

void MovePicker::waitUntilBuilt() const {
    m_grid.wait();
}

// Cells are looked at nearest first, and no further once a cell lies
// farther than the nearest move found: in a dense picture thousands of moves
// pass within reach, but only a few cells' moves need their distance.
std::optional<size_t> MovePicker::pick(const ViewMapping& mapping, int64_t x, int64_t y,
                                       size_t shownItems) const {
    const std::optional<PickGrid>& grid = m_grid.get();
    if (!grid || shownItems == 0)
        return std::nullopt;
    const auto reach = static_cast<int64_t>(std::ceil(kReach));
    const WidePoint a = mapping.toPicture(x - reach, y - reach);
    const WidePoint b = mapping.toPicture(x + reach, y + reach);
    // One unit more on each side: the inverse mapping rounds.
    const auto widened = [](int32_t v, int by) { return saturateToInt32(int64_t{v} + by); };
    struct NearCell {
        double distance; // squared pixels, at least that of any piece in the cell
        PickGrid::Cell cell;
    };
    std::vector<NearCell> cells;
    grid->visitCells({widened(std::min(a.x, b.x), -1), widened(std::min(a.y, b.y), -1)},
                     {widened(std::max(a.x, b.x), 1), widened(std::max(a.y, b.y), 1)},
                     [&](const PickGrid::Cell& cell, const PickGrid::Area& area) {
                         cells.push_back({squaredDistanceTo(area, mapping, x, y), cell});
                     });
    std::sort(cells.begin(), cells.end(),
              [](const NearCell& l, const NearCell& r) { return l.distance < r.distance; });

    std::optional<size_t> best;
    double bestDistance = kReach * kReach;
    std::unordered_set<uint32_t> measured;
    std::vector<WidePoint> chain;
    for (const NearCell& near : cells) {
        if (near.distance > bestDistance)
            break;
        grid->visitPieces(near.cell, [&](uint32_t item, const PickGrid::Area& piece) {
            // On a move through the pixel itself only a later one can win.
            const bool cannotWin = best && bestDistance == 0 && item < *best;
            if (item >= shownItems || cannotWin ||
                squaredDistanceTo(piece, mapping, x, y) > bestDistance ||
                !measured.insert(item).second)
                return;
            chain.clear();
            m_moves.chainOf(item, chain);
            const double distance = squaredDistanceTo(chain, mapping, x, y);
            // Of equally near moves the one drawn later wins.
            if ((!best && distance <= bestDistance) || distance < bestDistance ||
                (best && distance == bestDistance && item > *best)) {
                bestDistance = distance;
                best = item;
            }
        });
    }
    return best;
}
