#pragma once

#include "geometry/PickGrid.h"
#include "view/PickableMoves.h"
#include "view/ViewMapping.h"

#include <cstddef>
#include <future>
#include <optional>
#include <thread>

// Finds the drawn move under a pixel: the one nearest to it within kReach
// pixels, the latest drawn of equally near ones. The grid over the moves is
// built on a thread of its own from construction on; a pick that comes
// before it is ready waits for it. The moves' records or path outlive the
// picker; destroying it stops an unfinished build.
class MovePicker {
public:
    static constexpr double kReach = 6; // pixels

    // box: around every point of the moves' chains.
    MovePicker(PickableMoves moves, const PictureBox& box);
    ~MovePicker();
    MovePicker(const MovePicker&) = delete;
    MovePicker& operator=(const MovePicker&) = delete;

    const PickableMoves& moves() const { return m_moves; }
    // Waits until the grid is built.
    void waitUntilBuilt() const;
    // The item nearest to pixel (x, y) of a picture mapped as given, among
    // the first shownItems ones; none when none is within reach (or there
    // was not memory enough for the grid).
    std::optional<size_t> pick(const ViewMapping& mapping, int64_t x, int64_t y,
                               size_t shownItems) const;

private:
    PickableMoves m_moves;
    std::shared_future<std::optional<PickGrid>> m_grid;
    std::stop_source m_stop;
    std::thread m_builder; // last: joined before the rest goes
};
