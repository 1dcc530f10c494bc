#pragma once

#include "turning/TurningMove.h"
#include "turning/TurningProfile.h"

#include <QStringList>

#include <cmath>

// A cycle's moves as one line each, "R z x", "F z x", "T z x" or
// "CW|CCW z x @ cz cx", to the micrometre: a table row reads as the cycle's
// hand-worked path.
inline QString turningNumber(double value) {
    const double rounded = std::round(value * 1000) / 1000;
    return QString::number(rounded == 0 ? 0 : rounded, 'g', 12);
}

inline QString turningPoint(TurningPoint point) {
    return turningNumber(point.z) + ' ' + turningNumber(point.x);
}

inline QStringList turningMovesText(const TurningMoves& moves) {
    QStringList lines;
    for (const TurningMove& move : moves) {
        switch (move.kind) {
        case TurningMoveKind::Rapid:
            lines << "R " + turningPoint(move.end);
            break;
        case TurningMoveKind::Feed:
            lines << "F " + turningPoint(move.end);
            break;
        case TurningMoveKind::Thread:
            lines << "T " + turningPoint(move.end);
            break;
        case TurningMoveKind::ClockwiseArc:
            lines << "CW " + turningPoint(move.end) + " @ " + turningPoint(move.centre);
            break;
        case TurningMoveKind::CounterClockwiseArc:
            lines << "CCW " + turningPoint(move.end) + " @ " + turningPoint(move.centre);
            break;
        }
    }
    return lines;
}

inline TurningMove lineTo(double z, double x) {
    return {TurningMoveKind::Feed, {z, x}, {}};
}

// Steps down to a shoulder: the first block X only, as type I wants it.
inline TurningProfile shoulders() {
    return {{2, 10}, true, {lineTo(-20, 10), lineTo(-20, 20), lineTo(-40, 20), lineTo(-40, 25)}};
}
