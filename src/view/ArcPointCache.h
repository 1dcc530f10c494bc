#pragma once

#include "geometry/Angle.h"
#include "geometry/PicturePoint.h"
#include "geometry/Projector.h"
#include "ncdata/MoveRecord.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <stop_token>
#include <vector>

// No arc the reader makes needs more than 362 one-degree steps; the bound only
// keeps a hand-made record with an endless sweep from hanging the drawing.
constexpr int kMaxArcSteps = 1000;

// The picture points of an arc's drawing loop: the start point, then the end
// of each one-degree chord, the covered angle accumulated by addition and
// tested after each chord. A point equal to the one before is left out: a
// chord between equal points draws nothing.
template <typename Visit>
void forEachArcPoint(const MoveRecord& rec, const Projector& projector, Visit&& visit) {
    double a = rec.startAngle;
    double s = 0.0;
    PicturePoint last = projector.Project(rec.centerX + rec.radius * std::cos(a),
                                          rec.centerY + rec.radius * std::sin(a), rec.z);
    visit(last);
    int steps = 0;
    do {
        s = s + DEGREE;
        a = a + rec.angleStep;
        const PicturePoint p = projector.Project(rec.centerX + rec.radius * std::cos(a),
                                                 rec.centerY + rec.radius * std::sin(a), rec.z);
        if (!(p == last)) {
            visit(p);
            last = p;
        }
    } while (rec.sweepAngle >= s && ++steps < kMaxArcSteps);
}

// Every arc's points of one program, computed once (in parallel) and kept as
// integers, so that a repaint only maps and draws. Records never change after
// reading, so the cache stays valid for the life of the program's records.
// An arc's first point is kept in full, each later one as its step from the
// one before: one byte when the step is at most kMaxSmallStep on both axes
// (the usual case: chords of a degree), three bytes when it is at most
// kMaxStep, else in full. Memory is bounded: arcs beyond the budget are left
// out and drawn from their fields.
class ArcPointCache {
public:
    // False, with nothing kept, when stop was requested before it ended.
    bool build(const std::vector<MoveRecord>& moves, const Projector& projector,
               std::stop_token stop = {});
    bool isBuiltFor(const std::vector<MoveRecord>& moves) const;

    // Visits the points of record i in drawing order and returns true when
    // it is a cached arc; visits nothing and returns false otherwise.
    template <typename Visit> bool visitPoints(size_t i, Visit&& visit) const;

    size_t cachedArcs() const { return m_nCachedArcs; }
    size_t cachedPoints() const;
    // The box around every move's drawn points (line ends, arc points, also
    // of arcs left out of the cache); an arc's centre is no part of a move.
    // Empty (min > max) for a program without moves.
    PicturePoint boxMin() const { return m_ptMin; }
    PicturePoint boxMax() const { return m_ptMax; }
    // The bytes the points and offsets are written in: the reserve beyond
    // them is never touched and takes no memory.
    size_t memoryBytes() const;

private:
    // A step byte holds dx in its high nibble and dy in its low one; a high
    // nibble of -8 marks the two longer forms instead.
    static constexpr uint8_t kFullPoint = 0x80; // then the point in full
    static constexpr uint8_t kStep = 0x81;      // then dx and dy, a byte each
    static constexpr int kMaxSmallStep = 7;
    static constexpr int kMaxStep = 127;

    // One contiguous run of records, computed by one thread.
    struct Chunk {
        std::vector<uint32_t> offsets; // offsets[j] .. offsets[j + 1]: record first + j
        std::vector<uint8_t> bytes;
        size_t arcs = 0;
        size_t points = 0;
        PicturePoint min{INT32_MAX, INT32_MAX};
        PicturePoint max{INT32_MIN, INT32_MIN};

        void include(PicturePoint p);
        void appendArc(const MoveRecord& rec, const Projector& projector);
        void appendFull(PicturePoint p);
    };

    static Chunk buildChunk(std::span<const MoveRecord> records, const Projector& projector,
                            size_t budget, const std::stop_token& stop);
    static PicturePoint readFull(const uint8_t* bytes);

    std::vector<Chunk> m_chunks;
    size_t m_nChunkSize = 1;
    const MoveRecord* m_pRecords = nullptr;
    size_t m_nRecords = 0;
    size_t m_nCachedArcs = 0;
    PicturePoint m_ptMin{INT32_MAX, INT32_MAX};
    PicturePoint m_ptMax{INT32_MIN, INT32_MIN};
    bool m_bBuilt = false;
};

inline PicturePoint ArcPointCache::readFull(const uint8_t* bytes) {
    PicturePoint p;
    std::memcpy(&p.x, bytes, sizeof p.x);
    std::memcpy(&p.y, bytes + sizeof p.x, sizeof p.y);
    return p;
}

template <typename Visit> bool ArcPointCache::visitPoints(size_t i, Visit&& visit) const {
    if (!m_bBuilt || i >= m_nRecords)
        return false;
    const Chunk& chunk = m_chunks[i / m_nChunkSize];
    const size_t j = i % m_nChunkSize;
    const uint8_t* p = chunk.bytes.data() + chunk.offsets[j];
    const uint8_t* const end = chunk.bytes.data() + chunk.offsets[j + 1];
    if (p == end)
        return false;
    PicturePoint point = readFull(p);
    p += 2 * sizeof(int32_t);
    visit(point);
    while (p < end) {
        if (p[0] == kFullPoint) {
            point = readFull(p + 1);
            p += 1 + 2 * sizeof(int32_t);
        } else if (p[0] == kStep) {
            point.x += static_cast<int8_t>(p[1]);
            point.y += static_cast<int8_t>(p[2]);
            p += 3;
        } else {
            const auto packed = static_cast<int8_t>(p[0]);
            point.x += packed >> 4;
            point.y += static_cast<int8_t>(packed << 4) >> 4;
            ++p;
        }
        visit(point);
    }
    return true;
}
