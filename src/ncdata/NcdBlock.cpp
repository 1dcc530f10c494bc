#include "ncdata/NcdBlock.h"

namespace {

bool failsArcRules(const NcdBlock& block, const NcdPosition& at) {
    if (block.flags & WORD_Z)
        return true; // helical arcs are not supported
    if (!(block.flags & WORD_R))
        return true; // centre offsets are not supported
    if (block.words.r == 0)
        return true;
    return block.words.x == at.x && block.words.y == at.y;
}

} // namespace

bool readNcdBlock(std::string_view line, const NcdPosition& at, NcdBlock& block) {
    block.type = classifyBlock(line);
    if (block.type == MOVE_NONE)
        return false;
    block.words = BlockWords{};
    block.flags = parseWords(line, block.words);
    if (block.flags == 0)
        return false;
    if (block.isArc() && failsArcRules(block, at))
        return false;
    block.end.x = (block.flags & WORD_X) ? block.words.x : at.x;
    block.end.y = (block.flags & WORD_Y) ? block.words.y : at.y;
    block.end.z = (block.flags & WORD_Z) ? block.words.z : at.z;
    return true;
}
