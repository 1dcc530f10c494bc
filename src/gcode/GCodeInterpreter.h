#pragma once

#include "gcode/ExpressionReader.h"
#include "gcode/GCodeBlock.h"
#include "program/LineIndex.h"
#include "gcode/ParameterStore.h"
#include "gcode/PathBuilder.h"
#include "gcode/ProgramFlow.h"
#include "program/PathSink.h"
#include "program/ReadingLimits.h"
#include "program/ToolPath.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// How to run a program; the limits are its reading limits.
struct GCodeOptions : ReadingLimits {
    bool blockDelete = false; // skip the lines that start with "/"
    // Where the subroutine files the program calls are looked for, in this
    // order; none: no file is looked for.
    std::vector<std::string> folders;
    // Asked every few thousand blocks run; false stops the reading there,
    // the path as far as it got. None: the program runs to its end.
    std::function<bool()> proceed;
    // When set, the moves and events go to it and the path keeps none.
    PathSink* sink = nullptr;
};

// Runs a standard G-code program (RS-274/NGC) line by line and records the
// path the tool takes. Words of one block take effect in the standard order
// of execution; a line that cannot be run gives an error and is skipped with
// the modal state kept. Lengths are stored in mm, the machine frame; offsets
// (G5x, G92) and stored positions (G28.1, G30.1) start at zero and live in
// the numbered parameters, so that a program reads and sets them there.
class GCodeInterpreter {
public:
    static ToolPath read(const LineIndex& lines, GCodeOptions options = {});

private:
    enum Group : int {
        kMotion,
        kPlane,
        kDistance,
        kArcDistance,
        kFeedMode,
        kUnits,
        kRadiusComp,
        kLengthComp,
        kRetract,
        kCoordSystem,
        kPathControl,
        kSpindleMode,
        kNonModal,
        kGroupCount
    };
    enum MGroup : int { kStop, kToolChange, kSpindle, kCoolant, kOverrides, kMGroupCount };

    // The codes of one block by modal group; -1 where the block has none.
    struct BlockCodes {
        std::array<int32_t, kGroupCount> g;
        std::array<int32_t, kGroupCount> gColumn;
        std::array<int32_t, kMGroupCount> m;
        std::array<int32_t, kMGroupCount> mColumn;
    };

    // The Fanuc-style subprogram codes of one block: their columns, 0 for none.
    struct SubprogramCodes {
        int32_t call = 0; // M98
        int32_t back = 0; // M99
    };

    GCodeInterpreter(const LineIndex& lines, ToolPath& path, size_t maxMoves, GCodeOptions options);

    void run();
    void runLine(std::string_view line, size_t from);
    bool runBlock(const GCodeBlock& block, SubprogramCodes& subprogram);
    void runSubprogramCodes(const GCodeBlock& block, const SubprogramCodes& subprogram);
    bool sortCodes(const GCodeBlock& block, BlockCodes& codes, SubprogramCodes& subprogram);
    bool checkWords(const GCodeBlock& block, const BlockCodes& codes);
    void execute(const GCodeBlock& block, const BlockCodes& codes);
    bool setFeed(const GCodeBlock& block);
    bool runDwell(const GCodeBlock& block, int32_t column);
    void setModes(const BlockCodes& codes);
    bool runNonModal(const GCodeBlock& block, const BlockCodes& codes);
    bool setCoordinateData(const GCodeBlock& block, int32_t column);
    void setAxisOffsets(const GCodeBlock& block, int32_t code);
    void goHome(const GCodeBlock& block, int32_t code);
    void runMotion(const GCodeBlock& block, const BlockCodes& codes);
    void runArc(const GCodeBlock& block, int32_t column);
    void runCycle(const GCodeBlock& block, int32_t column);
    void noteOnce(bool& noted, int32_t column, const char* message);

    bool hasAxisWords(const GCodeBlock& block) const;
    // The point the axis words name, the rest kept, in the machine frame.
    Point3 target(const GCodeBlock& block, bool machineFrame) const;
    Point3 offset() const;     // program zero in the machine frame
    Point3 axisOffset() const; // G92 as in force
    double length(double value) const { return value * m_unit; }

    ToolPath& m_path;
    PathBuilder m_builder;
    GCodeOptions m_options;
    ParameterStore m_store;
    ExpressionReader m_reader{m_store};
    ProgramFlow m_flow;

    double m_unit = 1;      // mm per program unit: 1, or 25.4 under G20
    int32_t m_motion = 800; // no motion until a program names one
    Plane m_plane = Plane::XY;
    bool m_incremental = false;
    bool m_absoluteCentres = false;
    bool m_retractToR = false;
    FeedMode m_feedMode = FeedMode::PerMinute;
    int32_t m_selectedTool = 0;

    // Canned-cycle words keep their values from block to block.
    double m_cycleR = 0;
    double m_cycleZ = 0;
    double m_cycleP = 0;
    double m_cycleQ = 0;
    bool m_hasCycleR = false;
    bool m_hasCycleZ = false;

    bool m_started = false; // a block other than a header has been run
    bool m_moved = false;   // a motion block has been run
    bool m_ended = false;
    bool m_notedFeed = false;
    bool m_notedRadiusComp = false;
    bool m_notedLengthComp = false;
    bool m_notedOtherAxes = false;
    GCodeBlock m_block;
};
