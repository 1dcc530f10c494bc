#include "view/ArcPointCache.h"

#include "geometry/ParallelRuns.h"
#include "view/LayeredDrawing.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kMaxBytes = size_t{256} << 20;
// How many records a thread computes between two looks at the stop request:
// a few milliseconds of work.
constexpr size_t kRecordsPerStopCheck = 4096;
constexpr size_t kFullPointBytes = 2 * sizeof(int32_t);
// The most one arc takes: its first point, then every step in full.
constexpr size_t kMaxArcBytes = kFullPointBytes + (kMaxArcSteps + 1) * (1 + kFullPointBytes);

// The bytes the points of records take at most: the first point, then a
// step kept in full for each degree of the sweep. Reserving them up front
// (up to the budget and one arc beyond) spares the copies a growing buffer
// makes, which would double the cache's memory for a moment; the pages never
// written cost nothing.
size_t boundOfBytes(std::span<const MoveRecord> records) {
    size_t bytes = 0;
    for (const MoveRecord& rec : records) {
        if (!rec.isArc())
            continue;
        if (rec.sweepAngle >= 0 && rec.sweepAngle < kMaxArcSteps * DEGREE)
            bytes +=
                kFullPointBytes + (size_t(rec.sweepAngle / DEGREE) + 2) * (1 + kFullPointBytes);
        else
            bytes += kMaxArcBytes;
    }
    return bytes;
}

} // namespace

void ArcPointCache::Chunk::include(PicturePoint p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
}

void ArcPointCache::Chunk::appendFull(PicturePoint p) {
    uint8_t full[kFullPointBytes];
    std::memcpy(full, &p.x, sizeof p.x);
    std::memcpy(full + sizeof p.x, &p.y, sizeof p.y);
    bytes.insert(bytes.end(), full, full + sizeof full);
}

void ArcPointCache::Chunk::appendArc(const MoveRecord& rec, const Projector& projector) {
    bool first = true;
    PicturePoint last;
    forEachArcPoint(rec, projector, [&](PicturePoint p) {
        include(p);
        ++points;
        const int64_t dx = int64_t{p.x} - last.x;
        const int64_t dy = int64_t{p.y} - last.y;
        const int64_t reach = std::max(std::abs(dx), std::abs(dy));
        if (first) {
            appendFull(p);
        } else if (reach <= kMaxSmallStep) {
            bytes.push_back(static_cast<uint8_t>(((dx & 0xf) << 4) | (dy & 0xf)));
        } else if (reach <= kMaxStep) {
            bytes.push_back(kStep);
            bytes.push_back(static_cast<uint8_t>(static_cast<int8_t>(dx)));
            bytes.push_back(static_cast<uint8_t>(static_cast<int8_t>(dy)));
        } else {
            bytes.push_back(kFullPoint);
            appendFull(p);
        }
        first = false;
        last = p;
    });
}

ArcPointCache::Chunk ArcPointCache::buildChunk(std::span<const MoveRecord> records,
                                               const Projector& projector, size_t budget,
                                               const std::stop_token& stop) {
    Chunk chunk;
    chunk.offsets.reserve(records.size() + 1);
    chunk.offsets.push_back(0);
    chunk.bytes.reserve(std::min(budget + kMaxArcBytes, boundOfBytes(records)));
    bool full = false;
    for (const MoveRecord& rec : records) {
        if (chunk.offsets.size() % kRecordsPerStopCheck == 1 && stop.stop_requested())
            return chunk;
        if (rec.type == MOVE_RAPID || rec.type == MOVE_LINEAR) {
            chunk.include(rec.startPt);
            chunk.include(rec.endPt);
        }
        if (rec.isArc() && full) {
            forEachArcPoint(rec, projector, [&chunk](PicturePoint p) { chunk.include(p); });
        } else if (rec.isArc()) {
            const size_t before = chunk.bytes.size();
            const size_t pointsBefore = chunk.points;
            chunk.appendArc(rec, projector);
            if (chunk.bytes.size() > budget) {
                chunk.bytes.resize(before);
                chunk.points = pointsBefore;
                full = true;
            } else {
                ++chunk.arcs;
            }
        }
        chunk.offsets.push_back(static_cast<uint32_t>(chunk.bytes.size()));
    }
    return chunk;
}

bool ArcPointCache::build(const std::vector<MoveRecord>& moves, const Projector& projector,
                          std::stop_token stop) {
    *this = ArcPointCache{};
    const unsigned threads = pointThreadsFor(moves.size());
    m_nChunkSize = std::max<size_t>(1, (moves.size() + threads - 1) / threads);
    m_chunks.assign(threads, Chunk{});
    const size_t budget = kMaxBytes / threads;
    try {
        runInParallel(threads, [&](unsigned t) {
            const size_t first = std::min(moves.size(), t * m_nChunkSize);
            const size_t count = std::min(moves.size() - first, m_nChunkSize);
            m_chunks[t] = buildChunk({moves.data() + first, count}, projector, budget, stop);
        });
    } catch (...) {
        *this = ArcPointCache{}; // no half-built cache stays behind
        throw;
    }
    if (stop.stop_requested()) {
        *this = ArcPointCache{};
        return false;
    }
    for (const Chunk& chunk : m_chunks) {
        m_nCachedArcs += chunk.arcs;
        m_ptMin = {std::min(m_ptMin.x, chunk.min.x), std::min(m_ptMin.y, chunk.min.y)};
        m_ptMax = {std::max(m_ptMax.x, chunk.max.x), std::max(m_ptMax.y, chunk.max.y)};
    }
    m_pRecords = moves.data();
    m_nRecords = moves.size();
    m_bBuilt = true;
    return true;
}

bool ArcPointCache::isBuiltFor(const std::vector<MoveRecord>& moves) const {
    return m_bBuilt && m_pRecords == moves.data() && m_nRecords == moves.size();
}

size_t ArcPointCache::cachedPoints() const {
    size_t points = 0;
    for (const Chunk& chunk : m_chunks)
        points += chunk.points;
    return points;
}

size_t ArcPointCache::memoryBytes() const {
    size_t bytes = 0;
    for (const Chunk& chunk : m_chunks)
        bytes += chunk.offsets.size() * sizeof(uint32_t) + chunk.bytes.size();
    return bytes;
}
