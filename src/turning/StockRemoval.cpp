#include "turning/StockRemoval.h"

#include "turning/TurningPathBuilder.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// One stretch of a depth's line where stock stands before the profile.
struct StockStretch {
    ProfilePlace from;
    ProfilePlace to;
    bool fromStart = false; // begins at the cycle's start, not on the profile
};

class StockRemoval {
public:
    StockRemoval(TurningPoint start, const TurningProfile& shifted, const StockRemovalCycle& cycle)
        : m_start(start), m_profile(shifted), m_cycle(cycle), m_path(start),
          m_towardPart(shifted.first().x < start.x ? -1.0 : 1.0),
          m_alongZ(shifted.last().z < start.z ? -1.0 : 1.0),
          // Type I profiles go only away from the part after their first point.
          m_bottom(cycle.followProfile ? shifted.furthestX(m_towardPart) : shifted.first().x) {}

    // NaN for words that are not numbers.
    double passCount() const { return std::abs(m_bottom - m_start.x) / m_cycle.depthOfCut; }

    TurningMoves run() {
        double previous = m_start.x;
        for (int pass = 1;; ++pass) {
            const double level = m_start.x + m_towardPart * m_cycle.depthOfCut * pass;
            if (m_towardPart * (level - m_bottom) >= 0)
                break;
            cutAt(level, previous);
            previous = level;
        }
        finish();
        return m_path.take();
    }

private:
    bool stockAt(TurningPoint profilePoint, double level) const {
        return m_towardPart * (profilePoint.x - level) > 0;
    }

    std::vector<StockStretch> stretchesAt(double level) const {
        std::vector<ProfilePlace> places = m_profile.crossings(level);
        places.insert(places.begin(), ProfilePlace{0, 0});
        places.push_back(m_profile.end());
        std::vector<StockStretch> stretches;
        for (std::size_t i = 0; i + 1 < places.size(); ++i) {
            const ProfilePlace from = places[i];
            const ProfilePlace to = places[i + 1];
            if (from == to || !stockBetween(from, to, level))
                continue;
            if (!stretches.empty() && stretches.back().to == from)
                stretches.back().to = to;
            else
                stretches.push_back({from, to, i == 0});
        }
        return stretches;
    }

    // Between two crossings the profile keeps to one side of the level: the
    // first piece off the level tells which (a piece may lie on it, a corner
    // may touch it).
    bool stockBetween(ProfilePlace from, ProfilePlace to, double level) const {
        for (std::size_t segment = from.segment; segment <= to.segment; ++segment) {
            const double a = segment == from.segment ? from.fraction : 0;
            const double b = segment == to.segment ? to.fraction : 1;
            if (!(b > a))
                continue;
            const TurningPoint middle = m_profile.pointAt({segment, (a + b) / 2});
            if (middle.x != level)
                return stockAt(middle, level);
        }
        return false;
    }

    double away(double x, double by) const { return x - m_towardPart * by; }

    void cutAt(double level, double previous) {
        std::vector<StockStretch> stretches = stretchesAt(level);
        // Type I cuts only on from the start: it leaves pockets to the finishing.
        if (!m_cycle.followProfile && !stretches.empty())
            stretches.resize(stretches.front().fromStart ? 1 : 0);
        for (const StockStretch& stretch : stretches) {
            if (stretch.fromStart) {
                m_path.approach({m_start.z, level}, m_profile.rapidApproach());
            } else {
                // A pocket's mouth: cut at the previous depth, clear above it.
                const double z = m_profile.pointAt(stretch.from).z;
                m_path.rapid({z, m_path.position().x});
                m_path.rapid({z, previous});
                m_path.feed({z, level});
            }
            const TurningPoint end = m_profile.pointAt(stretch.to);
            m_path.feed({end.z, level});
            if (m_cycle.followProfile) {
                upTheProfile(stretch.to, previous);
                // Clear of any part of the profile that stands above this depth.
                const double retracted = away(m_path.position().x, m_cycle.retract);
                const double clear =
                    m_towardPart * (retracted - m_start.x) < 0 ? retracted : m_start.x;
                m_path.rapid({m_path.position().z, clear});
            } else {
                m_path.rapid({end.z - m_alongZ * m_cycle.retract, away(level, m_cycle.retract)});
            }
        }
        m_path.rapid({m_start.z, m_path.position().x});
    }

    // Along the profile from where the pass met it, until it rises to the
    // previous depth or ends.
    void upTheProfile(ProfilePlace from, double previous) {
        ProfilePlace to = m_profile.end();
        for (const ProfilePlace& place : m_profile.crossings(previous))
            if (from < place) {
                to = place;
                break;
            }
        for (const TurningMove& move : m_profile.between(from, to))
            m_path.add(move);
    }

    void finish() {
        m_path.alongProfile(m_profile);
        m_path.rapid(m_start);
    }

    TurningPoint m_start;
    const TurningProfile& m_profile;
    StockRemovalCycle m_cycle;
    TurningPathBuilder m_path;
    double m_towardPart;
    double m_alongZ;
    double m_bottom; // the deepest the passes go
};

} // namespace

TurningMoves turningStockRemoval(TurningPoint start, const TurningProfile& profile,
                                 const StockRemovalCycle& cycle) {
    if (!(cycle.depthOfCut > 0))
        return {};
    const TurningProfile shifted = profile.translated(cycle.allowanceZ, cycle.allowanceX);
    StockRemoval removal(start, shifted, cycle);
    if (!(removal.passCount() <= kMostCyclePasses))
        return {};
    return removal.run();
}

TurningMoves facingStockRemoval(TurningPoint start, const TurningProfile& profile,
                                const StockRemovalCycle& cycle) {
    StockRemovalCycle exchanged = cycle;
    std::swap(exchanged.allowanceX, exchanged.allowanceZ);
    return exchangedAxes(
        turningStockRemoval(exchangedAxes(start), profile.exchangedAxes(), exchanged));
}
