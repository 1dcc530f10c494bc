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

// null where the table shows "-": too long to tell.
std::optional<double> tellable(double seconds) {
    return isTellableDuration(seconds) ? std::optional(seconds) : std::nullopt;
}

} // namespace

std::string machiningFiguresJson(const MachiningFigures& f) {
    std::string out = "{\"lines\":" + std::to_string(f.lines);
    appendKey(out, "moves");
    appendObject(out, {{"rapid", double(f.rapidMoves)},
                       {"feed", double(f.feedMoves)},
                       {"arc", double(f.arcMoves)}});
    appendKey(out, "diagnostic_lines");
    appendObject(out, {{"error", double(f.errorLines)}, {"note", double(f.noteLines)}});
    appendKey(out, "extents");
    appendExtents(out, f.extents);
    appendKey(out, "cutting_extents");
    appendExtents(out, f.cuttingExtents);
    appendKey(out, "length_mm");
    appendObject(
        out,
        {{"rapid", f.rapidLength}, {"feed", f.feedLength}, {"feed_unknown", f.feedUnknownLength}});
    appendKey(out, "time_s");
    // Where feed moves lack a usable feed, each figure is the known part.
    const size_t open = out.size();
    appendFields(out, {{"total", tellable(f.totalSeconds())},
                       {"rapid", tellable(f.rapidSeconds)},
                       {"feed", tellable(f.feedSeconds)},
                       {"dwell", tellable(f.dwellSeconds)},
                       {"tool_change", tellable(f.toolChangeSeconds)}});
    out[open] = '{'; // the first key's comma opens the object
    appendKey(out, "complete");
    out += f.feedTimeKnowledge() == TimeKnowledge::Known ? "true}" : "false}";
    appendKey(out, "tools");
    appendArray(out, f.tools, appendTool);
    appendKey(out, "feed_range");
    appendRange(out, f.feedRange);
    appendKey(out, "spindle_range");
    appendRange(out, f.spindleRange);
    out += "}\n";
    return out;
}
