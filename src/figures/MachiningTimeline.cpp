#include "figures/MachiningTimeline.h"

void MachiningTimeline::addMove(std::optional<double> seconds) {
    m_known = m_known && seconds;
    if (!m_known)
        return;
    m_elapsed += *seconds;
    m_secondsAtEnd.push_back(m_elapsed);
}

std::optional<double> MachiningTimeline::secondsAtEnd(size_t move) const {
    if (move >= m_secondsAtEnd.size())
        return std::nullopt;
    return m_secondsAtEnd[move];
}
