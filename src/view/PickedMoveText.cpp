#include "view/PickedMoveText.h"

#include "program/ToolPath.h"

#include <cmath>

namespace {

QString millimetres(double v) {
    const double rounded = std::round(v * 1000) / 1000;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 3); // never "-0.000"
}

const char* motionWord(const PathMove& move) {
    switch (move.kind) {
    case MoveKind::Rapid:
        return "G0";
    case MoveKind::Feed:
        return "G1";
    case MoveKind::Arc:
        break;
    }
    return move.rotation < 0 ? "G2" : "G3";
}

} // namespace

QString pickedMoveText(int line, const PathMove& move, bool hasFeeds) {
    QString text = QStringLiteral("行 %1  %2  X %3 Y %4 Z %5")
                       .arg(line + 1)
                       .arg(QLatin1String(motionWord(move)), millimetres(move.end.x),
                            millimetres(move.end.y), millimetres(move.end.z));
    if (hasFeeds && move.kind != MoveKind::Rapid && move.feed > 0)
        text += QStringLiteral("  F ") + QString::number(move.feed, 'g', 10);
    return text;
}
