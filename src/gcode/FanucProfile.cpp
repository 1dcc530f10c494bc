#include "gcode/FanucProfile.h"

namespace {

using enum GCode;
using G = ModalGroup;

constexpr GCodeEntry kGCodes[] = {
    {G0, G::Motion},          {G1, G::Motion},          {G2, G::Motion},
    {G3, G::Motion},          {G73, G::Motion},         {G80, G::Motion},
    {G81, G::Motion},         {G82, G::Motion},         {G83, G::Motion},
    {G84, G::Motion},         {G85, G::Motion},         {G86, G::Motion},
    {G88, G::Motion},         {G89, G::Motion},         {G17, G::Plane},
    {G18, G::Plane},          {G19, G::Plane},          {G90, G::Distance},
    {G91, G::Distance},       {G94, G::FeedMode},       {G95, G::FeedMode},
    {G20, G::Units},          {G21, G::Units},          {G40, G::RadiusComp},
    {G41, G::RadiusComp},     {G42, G::RadiusComp},     {G43, G::LengthComp},
    {G49, G::LengthComp},     {G98, G::Retract},        {G99, G::Retract},
    {G54, G::CoordSystem},    {G55, G::CoordSystem},    {G56, G::CoordSystem},
    {G57, G::CoordSystem},    {G58, G::CoordSystem},    {G59, G::CoordSystem},
    {G61, G::PathControl},    {G64, G::PathControl},    {G96, G::SpindleMode},
    {G97, G::SpindleMode},    {G4, G::NonModal},        {G10, G::NonModal, true},
    {G28, G::NonModal, true}, {G30, G::NonModal, true}, {G53, G::NonModal},
    {G92, G::NonModal, true}, {G65, G::NonModal, true}, {G66, G::MacroCall},
    {G67, G::MacroCall},
};

constexpr MCodeEntry kMCodes[] = {
    {MCode::M0, MGroup::Stop},    {MCode::M1, MGroup::Stop},       {MCode::M2, MGroup::Stop},
    {MCode::M30, MGroup::Stop},   {MCode::M6, MGroup::ToolChange}, {MCode::M3, MGroup::Spindle},
    {MCode::M4, MGroup::Spindle}, {MCode::M5, MGroup::Spindle},    {MCode::M7, MGroup::Coolant},
    {MCode::M8, MGroup::Coolant}, {MCode::M9, MGroup::Coolant},
};

using S = ExecutionStep;

// As RS-274/NGC: the controls take a block's words in the same order.
constexpr ExecutionStep kOrder[] = {
    S::FeedMode,   S::Feed,     S::Spindle,  S::SelectTool, S::ToolChange,
    S::SpindleTurn, S::Coolant, S::Dwell,    S::Plane,      S::Units,
    S::RadiusComp, S::LengthComp, S::CoordSystem, S::Distance, S::Retract,
    S::NonModal,   S::Motion,   S::Stop,
};

constexpr GCode kWorkSystems[] = {G54, G55, G56, G57, G58, G59};

} // namespace

const DialectProfile& fanucProfile() {
    static const DialectProfile profile{
        .gCodes = CodeIndex<GCodeEntry>(kGCodes),
        .mCodes = CodeIndex<MCodeEntry>(kMCodes),
        .order = kOrder,
        .workSystems = kWorkSystems,
        .subprogramCall = MCode::M98,
        .subprogramReturn = MCode::M99,
        // E is a macro argument; the others as RS-274/NGC.
        .letters = letterSet("ABCDEFHIJKLNOPQRSTUVWXYZ"),
        // G98, the initial level, at the start.
        .start = {},
        .fullCircleByCentre = true,
        .motionBesideG80 = true,
        .macros = DialectProfile::Macros::CustomMacroB,
    };
    return profile;
}
