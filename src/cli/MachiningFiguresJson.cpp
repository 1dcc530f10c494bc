#include "cli/MachiningFiguresJson.h"

#include "cli/JsonText.h"
#include "figures/MachiningFiguresText.h"

namespace {

void appendExtents(std::string& out, const std::optional<PathExtents>& extents) {
    if (!extents) {
        out += "null";
        return;
    }
    out += "{\"min\":";
    appendPoint(out, extents->min);
    appendKey(out, "max");
    appendPoint(out, extents->max);
    appendKey(out, "size");
    appendPoint(out, extents->size());
    out += '}';
}

void appendRange(std::string& out, const std::optional<ValueRange>& range) {
    if (!range) {
        out += "null";
        return;
    }
    out += '[';
    appendDouble(out, range->min);
    out += ',';
    appendDouble(out, range->max);
    out += ']';
}

void appendTool(std::string& out, const ToolChange& change) {
    appendObject(out, {{"tool", change.tool}, {"line", change.line + 1.0}});
}

// null where the table shows "-": unknown, or too long to tell.
std::optional<double> tellable(double seconds, bool known = true) {
    return known && isTellableDuration(seconds) ? std::optional(seconds) : std::nullopt;
}

} // namespace

std::string machiningFiguresJson(const MachiningFigures& f) {
    const bool feedKnown = f.feedTimeKnowledge() == TimeKnowledge::Known;
    std::string out = "{\"lines\":" + std::to_string(f.lines);
    appendKey(out, "moves");
    appendObject(out, {{"rapid", double(f.rapidMoves)},
                       {"feed", double(f.feedMoves)},
                       {"arc", double(f.arcMoves)}});
    appendKey(out, "diagnostic_lines");
    appendObject(out, {{"error", double(f.errorLines)}, {"note", double(f.noteLines)}});
    appendKey(out, "extents");
    appendExtents(out, f.extents);
    appendKey(out, "length_mm");
    appendObject(
        out,
        {{"rapid", f.rapidLength}, {"feed", f.feedLength}, {"feed_unknown", f.feedUnknownLength}});
    appendKey(out, "time_s");
    appendObject(out, {{"total", tellable(f.totalSeconds(), feedKnown)},
                       {"rapid", tellable(f.rapidSeconds)},
                       {"feed", tellable(f.feedSeconds, feedKnown)},
                       {"dwell", tellable(f.dwellSeconds)},
                       {"tool_change", tellable(f.toolChangeSeconds)}});
    appendKey(out, "tools");
    appendArray(out, f.tools, appendTool);
    appendKey(out, "feed_range");
    appendRange(out, f.feedRange);
    appendKey(out, "spindle_range");
    appendRange(out, f.spindleRange);
    out += "}\n";
    return out;
}
