#include "view/ChordPointCache.h"

#include <algorithm>
#include <limits>

ChordPointCache::Run::Run(size_t moves, size_t boundOfBytes, size_t budget)
    : m_nRoom(std::min(budget, boundOfBytes)) {
    m_offsets.reserve(moves + 1);
    // The whole room at once spares the copies a growing buffer makes,
    // which would double the memory for a moment.
    m_pBytes = std::make_unique_for_overwrite<uint8_t[]>(m_nRoom);
}

void ChordPointCache::Run::startMove() {
    m_offsets.push_back(static_cast<uint32_t>(m_nBytes));
    m_first = true;
}

void ChordPointCache::Run::appendFull(WidePoint p) {
    append(&p.x, sizeof p.x);
    append(&p.y, sizeof p.y);
}

bool ChordPointCache::Run::addPoint(WidePoint p) {
    if (m_full)
        return false;
    if (m_nBytes + 2 + kFullPointBytes > m_nRoom) {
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
        const auto within = [dx, dy](int64_t limit) {
            return dx >= -limit && dx <= limit && dy >= -limit && dy <= limit;
        };
        if (within(127)) {
            const int8_t small[2] = {static_cast<int8_t>(dx), static_cast<int8_t>(dy)};
            append(small, sizeof small);
        } else if (within(std::numeric_limits<int16_t>::max())) {
            const uint8_t escape[2] = {kEscape, kWideStep};
            const int16_t wide[2] = {static_cast<int16_t>(dx), static_cast<int16_t>(dy)};
            append(escape, sizeof escape);
            append(wide, sizeof wide);
        } else {
            const uint8_t escape[2] = {kEscape, kFullPoint};
            append(escape, sizeof escape);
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
    m_nBytes = m_offsets.back();
}

void ChordPointCache::Run::finish() {
    m_offsets.push_back(static_cast<uint32_t>(m_nBytes));
}

void ChordPointCache::adopt(std::vector<Run> runs, size_t runSize, size_t moves) {
    m_runs = std::move(runs);
    m_nRunSize = std::max<size_t>(1, runSize);
    m_nMoves = moves;
}

size_t ChordPointCache::memoryBytes() const {
    size_t bytes = 0;
    for (const Run& run : m_runs)
        bytes += run.m_offsets.size() * sizeof(uint32_t) + run.m_nBytes;
    return bytes;
}
