#include "document/NcdToolPath.h"

#include "document/CTarvikDoc.h"

bool moveOfRecord(const MoveRecord& rec, const NcdPosition& before, const NcdPosition& end,
                  int32_t line, PathMove& move) {
    if (rec.type == MOVE_NONE)
        return false;
    move.start = {before.x, before.y, before.z};
    move.end = {end.x, end.y, end.z};
    move.line = line;
    move.kind = rec.type == MOVE_RAPID    ? MoveKind::Rapid
                : rec.type == MOVE_LINEAR ? MoveKind::Feed
                                          : MoveKind::Arc;
    if (rec.isArc()) {
        move.centre = {rec.centerX, rec.centerY, rec.z};
        move.rotation = rec.type == MOVE_ARC_CW ? -1 : 1;
    }
    return true;
}

ToolPath toolPathOfRecords(const CTarvikDoc& doc) {
    ToolPath path;
    path.hasFeeds = false;
    path.moves.reserve(doc.m_moves.size());
    NcdPosition modal;
    for (size_t i = 0; i < doc.m_lines.size(); ++i) {
        NcdBlock block;
        if (!readNcdBlock(doc.m_lines[i], modal, block))
            continue;
        PathMove move;
        if (moveOfRecord(doc.m_moves[i], modal, block.end, static_cast<int32_t>(i), move))
            path.moves.push_back(move);
        modal = block.end;
    }
    path.blocks = static_cast<int64_t>(doc.m_lines.size());
    return path;
}
