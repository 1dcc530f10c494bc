#include "turning/TurningPathBuilder.h"

void TurningPathBuilder::add(TurningMoveKind kind, TurningPoint end, TurningPoint centre) {
    if (end == m_position)
        return;
    m_moves.push_back({kind, end, centre});
    m_position = end;
}

void TurningPathBuilder::alongProfile(const TurningProfile& profile) {
    approach(profile.first(), profile.rapidApproach());
    for (const TurningMove& move : profile.segments())
        add(move);
}
