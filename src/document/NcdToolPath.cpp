#include "document/NcdToolPath.h"

#include "document/CTarvikDoc.h"
#include "ncdata/NcdBlock.h"

ToolPath toolPathOfRecords(const CTarvikDoc& doc) {
    ToolPath path;
    path.hasFeeds = false;
    path.moves.reserve(doc.m_moves.size());
    NcdPosition modal;
    for (size_t i = 0; i < doc.m_lines.size(); ++i) {
        NcdBlock block;
        if (!readNcdBlock(doc.m_lines[i], modal, block))
            continue;
        const MoveRecord& rec = doc.m_moves[i];
        // A failed arc has no record of a motion type, yet moves the position.
        if (rec.type != MOVE_NONE) {
            PathMove& move = path.moves.emplace_back();
            move.start = {modal.x, modal.y, modal.z};
            move.end = {block.end.x, block.end.y, block.end.z};
            move.line = static_cast<int32_t>(i);
            move.kind = rec.type == MOVE_RAPID    ? MoveKind::Rapid
                        : rec.type == MOVE_LINEAR ? MoveKind::Feed
                                                  : MoveKind::Arc;
            if (rec.isArc()) {
                move.centre = {rec.centerX, rec.centerY, rec.z};
                move.rotation = rec.type == MOVE_ARC_CW ? -1 : 1;
            }
        }
        modal = block.end;
    }
    path.blocks = static_cast<int64_t>(doc.m_lines.size());
    return path;
}
