#pragma once

#include "figures/MachiningFigures.h"

#include <string>
#include <vector>

// One figure as people read it: lengths to the micrometre, times as h:mm:ss,
// line numbers 1-based.
struct FigureRow {
    std::string label;
    std::string value;
};

// The words the rows are written in: their labels, and the texts of values
// that are absent or not fully known. In a template "%1" and "%2" stand for
// the parts put in.
struct FigureWords {
    std::string lines, rapidMoves, feedMoves, arcMoves, errorLines, noteLines;
    // Each box of the path: the one row of a box that does not exist, and
    // the templates of its rows, %1 the axis letter. All moves first, then the
    // cutting moves.
    std::string extents;
    std::string axisMin, axisMax, axisSize;
    std::string cuttingExtents;
    std::string cuttingMin, cuttingMax, cuttingSize;
    // A turning program's X rows, the diameter in place of the radius.
    std::string diameterMin, diameterMax, diameterSize;
    std::string cuttingDiameterMin, cuttingDiameterMax, cuttingDiameterSize;
    std::string rapidLength, feedLength, feedUnknownLength;
    std::string machiningTime, rapidTime, feedTime, dwellTime, toolChangeTime;
    std::string tools, feedRange, spindleRange;
    std::string none;
    std::string atLeast;       // template: %1 the time, %2 the length without feed
    std::string unknownNoFeed; // no feed move has a usable feed
    std::string unknownNcData; // the path has no feeds at all
    std::string toolChange;    // template: %1 the tool, %2 the line (1-based)
    std::string listSeparator; // between tool changes
    std::string range;         // template: %1 the least, %2 the most

    // dovrelin-cli's words.
    static const FigureWords& english();
};

// The figures in the order they are shown, by dovrelin-cli info and by the
// viewer's information dialog alike.
std::vector<FigureRow> figureRows(const MachiningFigures& figures,
                                  const FigureWords& words = FigureWords::english());

// The rows as a table: labels padded to one width, then the values.
std::string alignedTable(const std::vector<FigureRow>& rows);

// The rows as "label TAB value" lines, for the clipboard.
std::string tabSeparated(const std::vector<FigureRow>& rows);

// A length, feed or speed to three decimals in its shortest form ("12.5").
std::string formatNumber(double value);

// Whether a time can be told: a number within any program's run. The table
// shows "-" for any other, the JSON null.
bool isTellableDuration(double seconds);
// "1:02:03": hours, minutes and seconds, rounded to the second; "-" for a
// time that cannot be told.
std::string formatDuration(double seconds);
