// libFuzzer target: any bytes must read into a consistent program without a
// crash, an out-of-bounds access or undefined behaviour.
#include "geometry/Projector.h"
#include "document/CTarvikDoc.h"
#include "document/NcdToolPath.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Projector projector = Projector::standard();
    const std::unique_ptr<CTarvikDoc> owned =
        CTarvikDoc::fromBytes(std::string(reinterpret_cast<const char*>(data), size), projector);
    CTarvikDoc& doc = *owned;
    if (doc.m_lines.size() != doc.m_moves.size())
        std::abort();
    if (doc.m_nCurrent != static_cast<int>(doc.m_moves.size()) - 1)
        std::abort();
    for (const MoveRecord& rec : doc.m_moves) {
        // The drawing loop runs one step per degree of sweep: it must stay bounded.
        if (rec.isArc() && rec.sweepAngle > 6.3)
            std::abort();
    }
    // The path of the records: one move per record of a motion type.
    size_t motionRecords = 0;
    for (const MoveRecord& rec : doc.m_moves)
        motionRecords += rec.type != MOVE_NONE;
    if (toolPathOfRecords(doc).moves.size() != motionRecords)
        std::abort();
    return 0;
}
