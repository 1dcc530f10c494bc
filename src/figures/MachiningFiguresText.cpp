#include "figures/MachiningFiguresText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <span>

namespace {

// The template with "%1" and "%2" replaced by the parts.
std::string fill(const std::string& pattern, const std::string& first,
                 const std::string& second = {}) {
    std::string text;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() &&
            (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            text += pattern[++i] == '1' ? first : second;
            continue;
        }
        text += pattern[i];
    }
    return text;
}

std::string formatRange(const std::optional<ValueRange>& range, const FigureWords& words) {
    if (!range)
        return words.none;
    return fill(words.range, formatNumber(range->min), formatNumber(range->max));
}

// The feed time and the total: whole, a lower bound, or unknown with the reason.
std::string formatFeedDependent(const MachiningFigures& f, double seconds,
                                const FigureWords& words) {
    switch (f.feedTimeKnowledge()) {
    case TimeKnowledge::Known:
        return formatDuration(seconds);
    case TimeKnowledge::Partial:
        return fill(words.atLeast, formatDuration(seconds), formatNumber(f.feedUnknownLength));
    case TimeKnowledge::Unknown:
        break;
    }
    return f.hasFeeds ? words.unknownNoFeed : words.unknownNcData;
}

std::string formatTools(const std::vector<ToolChange>& tools, const FigureWords& words) {
    if (tools.empty())
        return words.none;
    std::string text;
    for (const ToolChange& change : tools) {
        if (!text.empty())
            text += words.listSeparator;
        text += fill(words.toolChange, std::to_string(change.tool),
                     std::to_string(int64_t{change.line} + 1));
    }
    return text;
}

// How the rows of one box are named.
struct BoxWords {
    const std::string& none; // the row of a box that does not exist
    const std::string& min;
    const std::string& max;
    const std::string& size;
    const std::string& diameterMin;
    const std::string& diameterMax;
    const std::string& diameterSize;
};

void appendExtents(std::vector<FigureRow>& rows, const std::optional<PathExtents>& extents,
                   const BoxWords& box, const FigureWords& words, bool turning) {
    if (!extents) {
        rows.push_back({box.none, words.none});
        return;
    }
    const Point3 size = extents->size();
    const struct {
        const char* axis;
        double min, max, size;
    } axes[] = {{"X", extents->min.x, extents->max.x, size.x},
                {"Y", extents->min.y, extents->max.y, size.y},
                {"Z", extents->min.z, extents->max.z, size.z}};
    if (turning) {
        rows.push_back({box.diameterMin, formatNumber(2 * extents->min.x)});
        rows.push_back({box.diameterMax, formatNumber(2 * extents->max.x)});
        rows.push_back({box.diameterSize, formatNumber(2 * size.x)});
    }
    for (const auto& a : turning ? std::span(axes).subspan(1) : std::span(axes)) {
        rows.push_back({fill(box.min, a.axis), formatNumber(a.min)});
        rows.push_back({fill(box.max, a.axis), formatNumber(a.max)});
        rows.push_back({fill(box.size, a.axis), formatNumber(a.size)});
    }
}

} // namespace

const FigureWords& FigureWords::english() {
    static const FigureWords words = {
        .lines = "Lines",
        .rapidMoves = "Rapid moves",
        .feedMoves = "Feed moves",
        .arcMoves = "Arc moves",
        .errorLines = "Lines with errors",
        .noteLines = "Lines with notes",
        .extents = "Extents",
        .axisMin = "%1 min (mm)",
        .axisMax = "%1 max (mm)",
        .axisSize = "%1 size (mm)",
        .cuttingExtents = "Cutting extents",
        .cuttingMin = "Cutting %1 min (mm)",
        .cuttingMax = "Cutting %1 max (mm)",
        .cuttingSize = "Cutting %1 size (mm)",
        .diameterMin = "X min (diameter)",
        .diameterMax = "X max (diameter)",
        .diameterSize = "X size (diameter)",
        .cuttingDiameterMin = "Cutting X min (diameter)",
        .cuttingDiameterMax = "Cutting X max (diameter)",
        .cuttingDiameterSize = "Cutting X size (diameter)",
        .rapidLength = "Rapid length (mm)",
        .feedLength = "Feed length (mm)",
        .feedUnknownLength = "Feed length without feed (mm)",
        .machiningTime = "Machining time",
        .rapidTime = "Rapid time",
        .feedTime = "Feed time",
        .dwellTime = "Dwell time",
        .toolChangeTime = "Tool change time",
        .tools = "Tools",
        .feedRange = "Feed range (mm/min)",
        .spindleRange = "Spindle range (rpm)",
        .none = "none",
        .atLeast = "at least %1 (no feed over %2 mm)",
        .unknownNoFeed = "unknown (no feed)",
        .unknownNcData = "unknown (NC data has no feeds)",
        .toolChange = "T%1 (line %2)",
        .listSeparator = ", ",
        .range = "%1 to %2",
    };
    return words;
}

std::vector<FigureRow> figureRows(const MachiningFigures& f, const FigureWords& words) {
    std::vector<FigureRow> rows = {
        {words.lines, std::to_string(f.lines)},
        {words.rapidMoves, std::to_string(f.rapidMoves)},
        {words.feedMoves, std::to_string(f.feedMoves)},
        {words.arcMoves, std::to_string(f.arcMoves)},
        {words.errorLines, std::to_string(f.errorLines)},
        {words.noteLines, std::to_string(f.noteLines)},
    };
    appendExtents(rows, f.extents,
                  {words.extents, words.axisMin, words.axisMax, words.axisSize, words.diameterMin,
                   words.diameterMax, words.diameterSize},
                  words, f.turning);
    appendExtents(rows, f.cuttingExtents,
                  {words.cuttingExtents, words.cuttingMin, words.cuttingMax, words.cuttingSize,
                   words.cuttingDiameterMin, words.cuttingDiameterMax, words.cuttingDiameterSize},
                  words, f.turning);
    const FigureRow rest[] = {
        {words.rapidLength, formatNumber(f.rapidLength)},
        {words.feedLength, formatNumber(f.feedLength)},
        {words.feedUnknownLength, formatNumber(f.feedUnknownLength)},
        {words.machiningTime, formatFeedDependent(f, f.totalSeconds(), words)},
        {words.rapidTime, formatDuration(f.rapidSeconds)},
        {words.feedTime, formatFeedDependent(f, f.feedSeconds, words)},
        {words.dwellTime, formatDuration(f.dwellSeconds)},
        {words.toolChangeTime, formatDuration(f.toolChangeSeconds)},
        {words.tools, formatTools(f.tools, words)},
        {words.feedRange, formatRange(f.feedRange, words)},
        {words.spindleRange, formatRange(f.spindleRange, words)},
    };
    rows.insert(rows.end(), std::begin(rest), std::end(rest));
    return rows;
}

std::string alignedTable(const std::vector<FigureRow>& rows) {
    size_t width = 0;
    for (const FigureRow& row : rows)
        width = std::max(width, row.label.size());
    std::string text;
    for (const FigureRow& row : rows)
        text += row.label + std::string(width - row.label.size() + 2, ' ') + row.value + '\n';
    return text;
}

std::string tabSeparated(const std::vector<FigureRow>& rows) {
    std::string text;
    for (const FigureRow& row : rows)
        text += row.label + '\t' + row.value + '\n';
    return text;
}

std::string formatNumber(double value) {
    if (std::abs(value) < 1e12)
        value = std::round(value * 1000) / 1000 + 0.0; // + 0.0 turns -0 into 0
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

bool isTellableDuration(double seconds) {
    return std::abs(seconds) < 1e15;
}

std::string formatDuration(double seconds) {
    if (!isTellableDuration(seconds))
        return "-";
    const long long whole = std::llround(std::abs(seconds));
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%s%lld:%02lld:%02lld", seconds < 0 && whole ? "-" : "",
                  whole / 3600, whole / 60 % 60, whole % 60);
    return buffer;
}
