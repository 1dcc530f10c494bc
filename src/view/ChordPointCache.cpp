#include "view/ChordPointCache.h"

#include <algorithm>
#include <limits>

ChordPointCache::Run::Run(size_t moves, size_t boundOfBytes, size_t budget) : m_budget(budget) {
    m_offsets.reserve(moves + 1);
    // Reserving spares the copies a growing buffer makes, which would double
    // the memory for a moment; the pages never written cost nothing.
    m_bytes.reserve(std::min(budget, boundOfBytes));
}

void ChordPointCache::Run::startMove() {
    m_offsets.push_back(static_cast<uint32_t>(m_bytes.size()));
    m_first = true;
}

void ChordPointCache::Run::appendFull(WidePoint p) {
    uint8_t full[kFullPointBytes];
    std::memcpy(full, &p.x, sizeof p.x);
    std::memcpy(full + sizeof p.x, &p.y, sizeof p.y);
    m_bytes.insert(m_bytes.end(), full, full + sizeof full);
}

bool ChordPointCache::Run::addPoint(WidePoint p) {
    if (m_full)
        return false;
    if (m_bytes.size() + 2 + kFullPointBytes > m_budget) {
        dropMove();
        m_full = true;
        return false;
    }
    if (m_first) {
        appendFull(p);
        m_stepX = m_stepY = 0;
    } else {
        // Points stay within 2^60 units, so these differences fit.
        const int64_t stepX = p.x - m_last.x;
        const int64_t stepY = p.y - m_last.y;
        const int64_t dx = stepX - m_stepX;
        const int64_t dy = stepY - m_stepY;
        const auto within = [dx, dy](int64_t low, int64_t high) {
            return dx >= low && dx <= high && dy >= low && dy <= high;
        };
        if (within(-127, 127)) {
            m_bytes.push_back(static_cast<uint8_t>(static_cast<int8_t>(dx)));
            m_bytes.push_back(static_cast<uint8_t>(static_cast<int8_t>(dy)));
        } else if (within(std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max())) {
            const int16_t wide[2] = {static_cast<int16_t>(dx), static_cast<int16_t>(dy)};
            m_bytes.push_back(kEscape);
            m_bytes.push_back(kWideStep);
            const auto* bytes = reinterpret_cast<const uint8_t*>(wide);
            m_bytes.insert(m_bytes.end(), bytes, bytes + sizeof wide);
        } else {
            m_bytes.push_back(kEscape);
            m_bytes.push_back(kFullPoint);
            appendFull(p);
        }
        m_stepX = stepX;
        m_stepY = stepY;
    }
    m_first = false;
    m_last = p;
    return true;
}

void ChordPointCache::Run::dropMove() {
    m_bytes.resize(m_offsets.back());
}

void ChordPointCache::Run::finish() {
    m_offsets.push_back(static_cast<uint32_t>(m_bytes.size()));
}

void ChordPointCache::adopt(std::vector<Run> runs, size_t runSize, size_t moves) {
    m_runs = std::move(runs);
    m_nRunSize = std::max<size_t>(1, runSize);
    m_nMoves = moves;
}

size_t ChordPointCache::memoryBytes() const {
    size_t bytes = 0;
    for (const Run& run : m_runs)
        bytes += run.m_offsets.size() * sizeof(uint32_t) + run.m_bytes.size();
    return bytes;
}
