#include "turning/TurningProfile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

bool isArc(const TurningMove& move) {
    return move.kind == TurningMoveKind::ClockwiseArc ||
           move.kind == TurningMoveKind::CounterClockwiseArc;
}

double angleOf(TurningPoint point, TurningPoint centre) {
    return std::atan2(point.x - centre.x, point.z - centre.z);
}

// The signed sweep from start to end: positive counterclockwise, within one turn.
double sweepOf(const TurningMove& arc, TurningPoint start) {
    const double turn = 2 * std::numbers::pi;
    double sweep = angleOf(arc.end, arc.centre) - angleOf(start, arc.centre);
    if (arc.kind == TurningMoveKind::CounterClockwiseArc) {
        while (sweep < 0)
            sweep += turn;
    } else {
        while (sweep > 0)
            sweep -= turn;
    }
    return sweep;
}

} // namespace

TurningProfile::TurningProfile(TurningPoint first, bool rapidApproach, TurningMoves segments)
    : m_first(first), m_rapidApproach(rapidApproach), m_segments(std::move(segments)) {}

TurningPoint TurningProfile::last() const {
    return m_segments.empty() ? m_first : m_segments.back().end;
}

TurningProfile TurningProfile::translated(double dz, double dx) const {
    auto shift = [&](TurningPoint p) { return TurningPoint{p.z + dz, p.x + dx}; };
    TurningMoves moved = m_segments;
    for (TurningMove& move : moved) {
        move.end = shift(move.end);
        move.centre = shift(move.centre);
    }
    return {shift(m_first), m_rapidApproach, std::move(moved)};
}

TurningProfile TurningProfile::exchangedAxes() const {
    return {::exchangedAxes(m_first), m_rapidApproach, ::exchangedAxes(m_segments)};
}

double TurningProfile::furthestX(double direction) const {
    double furthest = m_first.x;
    auto reach = [&](double x) {
        if (direction * (x - furthest) > 0)
            furthest = x;
    };
    for (std::size_t segment = 0; segment < m_segments.size(); ++segment) {
        const TurningMove& move = m_segments[segment];
        reach(move.end.x);
        if (!isArc(move))
            continue;
        // An arc reaches its circle's top or bottom when that lies within its sweep.
        const TurningPoint start = segmentStart(segment);
        const double radius = std::hypot(start.z - move.centre.z, start.x - move.centre.x);
        std::vector<ProfilePlace> top;
        addCrossings(segment, move.centre.x + direction * radius, top);
        if (!top.empty())
            reach(move.centre.x + direction * radius);
    }
    return furthest;
}

TurningPoint TurningProfile::segmentStart(std::size_t segment) const {
    return segment == 0 ? m_first : m_segments[segment - 1].end;
}

TurningPoint TurningProfile::pointOn(std::size_t segment, double fraction) const {
    const TurningPoint start = segmentStart(segment);
    const TurningMove& move = m_segments[segment];
    if (fraction >= 1)
        return move.end;
    if (!isArc(move))
        return {start.z + (move.end.z - start.z) * fraction,
                start.x + (move.end.x - start.x) * fraction};
    const double radius = std::hypot(start.z - move.centre.z, start.x - move.centre.x);
    const double angle = angleOf(start, move.centre) + sweepOf(move, start) * fraction;
    return {move.centre.z + radius * std::cos(angle), move.centre.x + radius * std::sin(angle)};
}

TurningPoint TurningProfile::pointAt(ProfilePlace place) const {
    if (place.segment >= m_segments.size())
        return last();
    return pointOn(place.segment, place.fraction);
}

void TurningProfile::addCrossings(std::size_t segment, double level,
                                  std::vector<ProfilePlace>& places) const {
    const TurningPoint start = segmentStart(segment);
    const TurningMove& move = m_segments[segment];
    if (!isArc(move)) {
        const double rise = move.end.x - start.x;
        if (rise == 0)
            return;
        const double fraction = (level - start.x) / rise;
        if (fraction >= 0 && fraction <= 1)
            places.push_back({segment, fraction});
        return;
    }
    const double radius = std::hypot(start.z - move.centre.z, start.x - move.centre.x);
    const double height = level - move.centre.x;
    if (std::abs(height) > radius)
        return;
    const double sweep = sweepOf(move, start);
    if (sweep == 0)
        return;
    const double startAngle = angleOf(start, move.centre);
    const double across = std::sqrt(radius * radius - height * height);
    const double turn = 2 * std::numbers::pi;
    std::vector<ProfilePlace> found;
    for (const double side : {across, -across}) {
        double travelled = std::atan2(height, side) - startAngle;
        // Within the sweep's own direction, one turn at most.
        travelled = std::fmod(travelled, turn);
        if (sweep > 0 && travelled < 0)
            travelled += turn;
        if (sweep < 0 && travelled > 0)
            travelled -= turn;
        const double fraction = travelled / sweep;
        if (fraction >= 0 && fraction <= 1)
            found.push_back({segment, fraction});
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    places.insert(places.end(), found.begin(), found.end());
}

std::vector<ProfilePlace> TurningProfile::crossings(double level) const {
    std::vector<ProfilePlace> places;
    for (std::size_t segment = 0; segment < m_segments.size(); ++segment)
        addCrossings(segment, level, places);
    return places;
}

TurningMoves TurningProfile::between(ProfilePlace from, ProfilePlace to) const {
    TurningMoves moves;
    for (std::size_t segment = from.segment; segment < m_segments.size() && segment <= to.segment;
         ++segment) {
        const double endFraction = segment == to.segment ? to.fraction : 1;
        if (segment == to.segment && endFraction <= 0)
            break;
        TurningMove piece = m_segments[segment];
        piece.end = pointOn(segment, endFraction);
        moves.push_back(piece);
    }
    return moves;
}
