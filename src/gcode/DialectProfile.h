#pragma once

#include "gcode/CodeIndex.h"
#include "gcode/GCodeBlock.h"
#include "gcode/GCodes.h"
#include "gcode/ModalState.h"

#include <cstdint>
#include <span>

// A G code a dialect runs: its modal group, and whether it takes the block's
// axis words for itself (G10, G28, G30, G92 and the dynamic tool lengths do)
// so that no motion runs.
struct GCodeEntry {
    GCode code;
    ModalGroup group;
    bool takesAxisWords = false;
};

struct MCodeEntry {
    MCode code;
    MGroup group;
};

// The named steps a block's words take effect in, each done by the machine's
// step of the same name.
enum class ExecutionStep : uint8_t {
    FeedMode,    // G93, G94, G95
    Feed,        // F, in the units in force before the block's G20 or G21
    Spindle,     // S
    SelectTool,  // T
    ToolChange,  // M6
    SpindleTurn, // M3, M4, M5
    Coolant,     // M7, M8, M9
    Dwell,       // G4
    Plane,       // G17, G18, G19
    Units,       // G20, G21
    RadiusComp,  // G40, G41, G42: noted, not applied
    LengthComp,  // G43, G43.1, G43.2, G49: noted, not applied
    CoordSystem, // G54 .. G59.3
    Distance,    // G90, G91
    ArcDistance, // G90.1, G91.1
    Retract,     // G98, G99
    NonModal,    // G10, G28, G30, G28.1, G30.1, G92 and its family
    Motion,      // G0 .. G89, unless another code took the axis words
    Stop,        // M0, M1, M60: noted; M2, M30: the end
    Count
};

// What one dialect of standard G-code is to the one machine that runs them
// all (GCodeInterpreter): the codes it has with their modal groups, the
// letters it reads, the order a block's words take effect in, the codes that
// select the work coordinate systems, its subprogram codes and its state at
// the start. Motion, arcs, canned cycles, offsets and path building are the
// machine's and shared by every dialect.
//
// A new dialect is a new profile: a function returning one static
// DialectProfile (see rs274ngcProfile()), whose tables name the codes by
// their GCode and MCode enumerators (add the codes the dialect has that are
// missing there) and its order of execution by the steps above. What the
// machine does differently for it is a small hook asked of the profile, not
// a second machine.
struct DialectProfile {
    CodeIndex<GCodeEntry> gCodes;
    CodeIndex<MCodeEntry> mCodes;
    std::span<const ExecutionStep> order;
    // G54 first: the code of system 1, 2 and so on.
    std::span<const GCode> workSystems;
    // The codes that call a subprogram and return from one; they act once
    // the rest of the block has run.
    MCode subprogramCall;
    MCode subprogramReturn;
    // Bit wordIndex(letter) for each word, other than G and M, that the
    // dialect has.
    uint32_t letters;
    ModalState start;
    // G2/G3 by a centre and no axis word: a full circle back to the start.
    bool fullCircleByCentre = false;
    // G80 beside another motion code in one line gives way to it.
    bool motionBesideG80 = false;
    // The macro language the dialect has.
    enum class Macros : uint8_t {
        // o-word statements, expressions in brackets, unset parameters 0.
        OWords,
        // Custom Macro B: IF, WHILE, GOTO and END statements, settings with
        // bare expressions, vacant variables, G65 and G66 calls, block skip
        // /1 to /9, and numbers without a point in least input increments.
        CustomMacroB,
    };
    Macros macros = Macros::OWords;

    // Null when the dialect has no such code.
    const GCodeEntry* find(GCode code) const { return gCodes.find(code); }
    const MCodeEntry* find(MCode code) const { return mCodes.find(code); }
    // The work coordinate system a code of the CoordSystem group selects, 1 on.
    int workSystem(GCode code) const;
};

// Letters as a bit set of DialectProfile::letters.
constexpr uint32_t letterSet(const char* letters) {
    uint32_t set = 0;
    for (; *letters; ++letters)
        set |= 1u << wordIndex(*letters);
    return set;
}
