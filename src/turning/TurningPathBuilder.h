#pragma once

#include "turning/TurningMove.h"
#include "turning/TurningProfile.h"

#include <utility>

// Collects a cycle's moves from its start point, leaving out moves that end
// where the tool already is (a cycle's formulas give many of them, and a
// control makes no move there).
class TurningPathBuilder {
public:
    explicit TurningPathBuilder(TurningPoint start) : m_position(start) {}

    void rapid(TurningPoint end) { add(TurningMoveKind::Rapid, end, {}); }
    void feed(TurningPoint end) { add(TurningMoveKind::Feed, end, {}); }
    void thread(TurningPoint end) { add(TurningMoveKind::Thread, end, {}); }
    // A rapid or a feed, as the cycle's first profile block was written.
    void approach(TurningPoint end, bool rapidApproach) {
        add(rapidApproach ? TurningMoveKind::Rapid : TurningMoveKind::Feed, end, {});
    }
    void add(const TurningMove& move) { add(move.kind, move.end, move.centre); }
    // To the profile's first point as its first block goes, then along it.
    void alongProfile(const TurningProfile& profile);
    void add(TurningMoveKind kind, TurningPoint end, TurningPoint centre);

    TurningPoint position() const { return m_position; }
    TurningMoves take() { return std::move(m_moves); }

private:
    TurningPoint m_position;
    TurningMoves m_moves;
};
