#include "gcode/CannedCycle.h"

#include <algorithm>

void CannedCycle::run(PathBuilder& builder) const {
    // Never drill upwards into the work: a tool below R first rises to it.
    if (builder.position().z < rLevel) {
        Point3 up = builder.position();
        up.z = rLevel;
        builder.rapidTo(up);
    }
    for (int32_t k = 0; k < repeats && !builder.full(); ++k)
        drillHole(builder, firstX + k * stepX, firstY + k * stepY);
}

void CannedCycle::drillHole(PathBuilder& builder, double x, double y) const {
    builder.rapidTo({x, y, builder.position().z});
    if (code == GCode::G87)
        return backBore(builder, x, y);
    if (builder.position().z != rLevel)
        builder.rapidTo({x, y, rLevel});
    if (code == GCode::G73 || code == GCode::G83)
        peckDown(builder, x, y);
    else
        builder.feedTo({x, y, bottom});
    const bool dwellsAtBottom = code == GCode::G74 || code == GCode::G76 || code == GCode::G82 ||
                                code == GCode::G86 || code == GCode::G88 || code == GCode::G89;
    if (dwellsAtBottom && dwell > 0)
        builder.dwell(dwell);
    // Taps and reamers leave the hole at the feed; a fine bore shifts off
    // the wall first; the rest leave at rapid.
    if (code == GCode::G74 || code == GCode::G84 || code == GCode::G85 || code == GCode::G89) {
        builder.feedTo({x, y, rLevel});
        if (clear != rLevel)
            builder.rapidTo({x, y, clear});
    } else if (code == GCode::G76) {
        builder.rapidTo({x + shift, y, bottom});
        builder.rapidTo({x + shift, y, clear});
        builder.rapidTo({x, y, clear});
    } else {
        builder.rapidTo({x, y, clear});
    }
}

// G73 breaks the chip by rising a little after each peck; G83 clears it by
// rising to R and coming back down to just above the last depth.
void CannedCycle::peckDown(PathBuilder& builder, double x, double y) const {
    double depth = rLevel;
    while (depth > bottom && !builder.full()) {
        depth = std::max(depth - peck, bottom);
        builder.feedTo({x, y, depth});
        if (depth == bottom)
            break;
        if (code == GCode::G73) {
            builder.rapidTo({x, y, depth + backOff});
        } else {
            builder.rapidTo({x, y, rLevel});
            builder.rapidTo({x, y, depth + backOff});
        }
    }
}

// G87 enters the hole shifted off its axis down to R below the work, comes
// back onto the axis, bores upwards to Z and leaves shifted again.
void CannedCycle::backBore(PathBuilder& builder, double x, double y) const {
    const double above = builder.position().z;
    builder.rapidTo({x + shift, y, above});
    builder.rapidTo({x + shift, y, rLevel});
    builder.rapidTo({x, y, rLevel});
    builder.feedTo({x, y, bottom});
    if (dwell > 0)
        builder.dwell(dwell);
    builder.rapidTo({x + shift, y, bottom});
    builder.rapidTo({x + shift, y, clear});
    builder.rapidTo({x, y, clear});
}
