#include "view/MovePicker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <system_error>
#include <vector>

namespace {

std::optional<PickGrid> gridOf(const PickableMoves& moves, const std::stop_token& stop) {
    try {
        return PickGrid::build(
            moves.count(),
            [&moves](size_t item, std::vector<PicturePoint>& out) { moves.chainOf(item, out); },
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

} // namespace

MovePicker::MovePicker(PickableMoves moves) : m_moves(moves) {
    std::promise<std::optional<PickGrid>> built;
    m_grid = built.get_future().share();
    try {
        m_builder = std::thread(
            [this, stop = m_stop.get_token()](std::promise<std::optional<PickGrid>> result) {
                result.set_value(gridOf(m_moves, stop));
            },
            std::move(built));
    } catch (const std::system_error&) {
        // No thread to spare: the grid is built here instead.
        built.set_value(gridOf(m_moves, m_stop.get_token()));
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

std::optional<size_t> MovePicker::pick(const ViewMapping& mapping, int64_t x, int64_t y,
                                       size_t shownItems) const {
    const std::optional<PickGrid>& grid = m_grid.get();
    if (!grid || shownItems == 0)
        return std::nullopt;
    const auto reach = static_cast<int64_t>(std::ceil(kReach));
    const PicturePoint a = mapping.toPicture(x - reach, y - reach);
    const PicturePoint b = mapping.toPicture(x + reach, y + reach);
    // One unit more on each side: the inverse mapping rounds.
    const auto widened = [](int32_t v, int by) { return saturateToInt32(int64_t{v} + by); };
    std::vector<size_t> near;
    grid->visitNear({widened(std::min(a.x, b.x), -1), widened(std::min(a.y, b.y), -1)},
                    {widened(std::max(a.x, b.x), 1), widened(std::max(a.y, b.y), 1)},
                    [&](size_t item) {
                        if (item < shownItems)
                            near.push_back(item);
                    });
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());

    std::optional<size_t> best;
    double bestDistance = kReach * kReach;
    std::vector<PicturePoint> chain;
    for (const size_t item : near) {
        chain.clear();
        m_moves.chainOf(item, chain);
        double nearest = std::numeric_limits<double>::infinity();
        DevicePoint last = chain.empty() ? DevicePoint{} : mapping.toDevice(chain.front());
        if (chain.size() == 1)
            nearest = squaredDistance(double(x), double(y), last, last);
        for (size_t k = 1; k < chain.size(); ++k) {
            const DevicePoint next = mapping.toDevice(chain[k]);
            nearest = std::min(nearest, squaredDistance(double(x), double(y), last, next));
            last = next;
        }
        // Items come in drawing order: an equally near later one wins.
        if (nearest <= bestDistance) {
            bestDistance = nearest;
            best = item;
        }
    }
    return best;
}
