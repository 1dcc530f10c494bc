#pragma once

#include "turning/TurningMove.h"

#include <cstddef>
#include <vector>

// A place along a profile: a segment and how far along it (0 its start, 1 its
// end; along an arc, the share of its sweep).
struct ProfilePlace {
    std::size_t segment = 0;
    double fraction = 0;

    friend auto operator<=>(const ProfilePlace&, const ProfilePlace&) = default;
};

// The finished shape a multiple repetitive cycle works from: the point its
// first block goes to, how it goes there, and the lines and arcs (feed moves)
// that follow, in radius. Arcs keep their end on their circle.
class TurningProfile {
public:
    TurningProfile(TurningPoint first, bool rapidApproach, TurningMoves segments);

    TurningPoint first() const { return m_first; }
    TurningPoint last() const;
    bool rapidApproach() const { return m_rapidApproach; }
    const TurningMoves& segments() const { return m_segments; }

    TurningProfile translated(double dz, double dx) const;
    TurningProfile exchangedAxes() const;

    // The profile's furthest X in a direction (+1 up, -1 down).
    double furthestX(double direction) const;

    ProfilePlace end() const { return {m_segments.size(), 0}; }
    TurningPoint pointAt(ProfilePlace place) const;
    // Every place where the profile meets the line at X = level, in profile order.
    std::vector<ProfilePlace> crossings(double level) const;
    // The profile's moves from one place to a later one.
    TurningMoves between(ProfilePlace from, ProfilePlace to) const;

private:
    TurningPoint segmentStart(std::size_t segment) const;
    TurningPoint pointOn(std::size_t segment, double fraction) const;
    void addCrossings(std::size_t segment, double level, std::vector<ProfilePlace>& places) const;

    TurningPoint m_first;
    bool m_rapidApproach = true;
    TurningMoves m_segments;
};
