#pragma once

#include "geometry/PictureBox.h"
#include "geometry/WidePoint.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// The chord points of an executed path's arcs in one view, kept once they
// are projected, so that a repaint only maps and draws them. Lines are
// cheap to project and are not kept.
//
// Points are kept packed: an arc's first point in full, then each point by
// how much its step from the point before differs from the step before it.
// Along an arc of even chords that difference is small: two bytes (a byte
// each way) for radii up to about 40 mm, six beyond, a point in full past
// that. Memory is bounded by budgetFor: arcs beyond it are left out and
// drawn from their moves.
class ChordPointCache {
public:
    // Packs the points of one run of moves, on one thread.
    class Run {
    public:
        Run() = default;
        // Room for the offsets of moves and for boundOfBytes of points, up
        // to the budget.
        Run(size_t moves, size_t boundOfBytes, size_t budget);

        // Starts the next move; its points follow, or none for a move not kept.
        void startMove();
        // Adds a point of the move started last. False, with the move's points
        // dropped and nothing kept from here on, once the budget is spent.
        bool addPoint(WidePoint p);
        // Keeps nothing of the move started last.
        void dropMove();
        // Ends the run: the offset after the last move.
        void finish();

    private:
        friend class ChordPointCache;

        void appendFull(WidePoint p);
        void append(const void* bytes, size_t count) {
            std::memcpy(m_pBytes.get() + m_nBytes, bytes, count);
            m_nBytes += count;
        }

        std::vector<uint32_t> m_offsets; // m_offsets[j] .. m_offsets[j + 1]: the run's move j
        // Written up to m_nBytes; the room beyond is never touched and takes
        // no memory.
        std::unique_ptr<uint8_t[]> m_pBytes;
        size_t m_nBytes = 0;
        size_t m_nRoom = 0;
        bool m_full = false;
        WidePoint m_last;
        int64_t m_stepX = 0;
        int64_t m_stepY = 0;
        bool m_first = true;
    };

    // The most bytes the points of a path of moves may take, all runs
    // together. A standard program's path takes about 110 bytes a move
    // beside a file of about 40 bytes a line: 16 bytes a move more (these
    // and the offsets) keep the viewer within six times the file. A small
    // program keeps all its points.
    static constexpr size_t budgetFor(size_t moves) {
        constexpr size_t kBytesPerMove = 12;
        constexpr size_t kMinBytes = size_t{1} << 20;
        constexpr size_t kMaxBytes = size_t{256} << 20;
        return moves < kMinBytes / kBytesPerMove   ? kMinBytes
               : moves < kMaxBytes / kBytesPerMove ? moves * kBytesPerMove
                                                   : kMaxBytes;
    }
    // The bytes of an arc's points at most.
    static constexpr size_t boundOfArcBytes(size_t points) {
        return kFullPointBytes + points * (2 + kFullPointBytes);
    }

    // Takes the runs of consecutive moves, each of runSize moves but the last.
    void adopt(std::vector<Run> runs, size_t runSize, size_t moves);

    // Visits the points of move i in drawing order and returns true when
    // they are kept; visits nothing and returns false otherwise.
    template <typename Visit> bool visitPoints(size_t i, Visit&& visit) const;

    // The bytes the points and offsets are written in.
    size_t memoryBytes() const;

private:
    // A difference byte of -128 marks the longer forms, told by the byte after it.
    static constexpr uint8_t kEscape = 0x80;
    static constexpr uint8_t kWideStep = 1;  // then the difference in two int16
    static constexpr uint8_t kFullPoint = 2; // then the point in full
    static constexpr size_t kFullPointBytes = 2 * sizeof(int64_t);

    static WidePoint readFull(const uint8_t* bytes) {
        WidePoint p;
        std::memcpy(&p.x, bytes, sizeof p.x);
        std::memcpy(&p.y, bytes + sizeof p.x, sizeof p.y);
        return p;
    }
    static int16_t readInt16(const uint8_t* bytes) {
        int16_t v;
        std::memcpy(&v, bytes, sizeof v);
        return v;
    }

    std::vector<Run> m_runs;
    size_t m_nRunSize = 1;
    size_t m_nMoves = 0;
};

template <typename Visit> bool ChordPointCache::visitPoints(size_t i, Visit&& visit) const {
    if (i >= m_nMoves)
        return false;
    const Run& run = m_runs[i / m_nRunSize];
    const size_t j = i % m_nRunSize;
    const uint8_t* p = run.m_pBytes.get() + run.m_offsets[j];
    const uint8_t* const end = run.m_pBytes.get() + run.m_offsets[j + 1];
    if (p == end)
        return false;
    WidePoint point = readFull(p);
    p += kFullPointBytes;
    visit(point);
    int64_t stepX = 0;
    int64_t stepY = 0;
    while (p < end) {
        if (p[0] != kEscape) {
            stepX += static_cast<int8_t>(p[0]);
            stepY += static_cast<int8_t>(p[1]);
            p += 2;
        } else if (p[1] == kWideStep) {
            stepX += readInt16(p + 2);
            stepY += readInt16(p + 4);
            p += 6;
        } else {
            const WidePoint full = readFull(p + 2);
            stepX = full.x - point.x;
            stepY = full.y - point.y;
            p += 2 + kFullPointBytes;
        }
        point.x += stepX;
        point.y += stepY;
        visit(point);
    }
    return true;
}
