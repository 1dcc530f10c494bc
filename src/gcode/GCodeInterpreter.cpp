#include "gcode/GCodeInterpreter.h"

#include "program/ArcGeometry.h"
#include "gcode/CannedCycle.h"
#include "program/FileBytes.h"
#include "gcode/GCodeLexer.h"

#include <algorithm>
#include <cmath>

namespace {

// How many blocks run between two questions whether to go on: often enough
// to stop within milliseconds, rarely enough to cost nothing.
constexpr int64_t kBlocksPerProceedCheck = 4096;
constexpr double kMaxTurns = 10000;
constexpr double kMaxRepeats = 10000;
constexpr double kInch = 25.4;
// The peck cycles' small retract and clearance: 0.010 inch in either units.
constexpr double kPeckBackOff = 0.010 * kInch;

// The G codes the reader runs, by modal group (the non-modal ones together).
struct CodeGroup {
    int32_t code; // ten times the number
    int group;
};

constexpr CodeGroup kGCodes[] = {
    {0, 0},    {10, 0},   {20, 0},   {30, 0},   {730, 0},  {800, 0},  {810, 0},  {820, 0},
    {830, 0},  {840, 0},  {850, 0},  {860, 0},  {880, 0},  {890, 0},  {170, 1},  {180, 1},
    {190, 1},  {900, 2},  {910, 2},  {901, 3},  {911, 3},  {930, 4},  {940, 4},  {950, 4},
    {200, 5},  {210, 5},  {400, 6},  {410, 6},  {420, 6},  {430, 7},  {490, 7},  {980, 8},
    {990, 8},  {540, 9},  {550, 9},  {560, 9},  {570, 9},  {580, 9},  {590, 9},  {591, 9},
    {592, 9},  {593, 9},  {610, 10}, {611, 10}, {640, 10}, {960, 11}, {970, 11}, {40, 12},
    {100, 12}, {280, 12}, {281, 12}, {300, 12}, {301, 12}, {530, 12}, {920, 12}, {921, 12},
    {922, 12}, {923, 12},
};

constexpr CodeGroup kMCodes[] = {
    {0, 0},  {10, 0}, {20, 0}, {300, 0}, {600, 0}, {60, 1},  {30, 2},  {40, 2},  {50, 2},
    {70, 3}, {80, 3}, {90, 3}, {480, 4}, {490, 4}, {500, 4}, {510, 4}, {520, 4}, {530, 4},
};

template <size_t N> int groupOf(const CodeGroup (&table)[N], int32_t code) {
    for (const CodeGroup& entry : table) {
        if (entry.code == code)
            return entry.group;
    }
    return -1;
}

std::string codeName(char letter, int32_t code) {
    std::string name(1, letter);
    name += std::to_string(code / 10);
    if (code % 10)
        name += '.' + std::to_string(code % 10);
    return name;
}

// Files each code of one letter under its group; an unknown code or a second
// code of one group is an error of the line.
template <size_t N>
bool sortByGroup(PathBuilder& builder, char letter, const GCodeBlock::Code* words, int32_t count,
                 const CodeGroup (&table)[N], int32_t* byGroup, int32_t* columns) {
    for (int32_t i = 0; i < count; ++i) {
        const auto [code, column] = words[i];
        const int group = code < 0 ? -1 : groupOf(table, code);
        if (group < 0) {
            builder.error(column, code < 0 ? std::string("unknown ") + letter + " code"
                                           : "unknown code " + codeName(letter, code));
            return false;
        }
        if (byGroup[group] >= 0) {
            builder.error(column, codeName(letter, byGroup[group]) + " and " +
                                      codeName(letter, code) + " cannot stand in one line");
            return false;
        }
        byGroup[group] = code;
        columns[group] = column;
    }
    return true;
}

bool isCycle(int32_t motion) {
    return motion >= 810 || motion == 730;
}

bool isWhole(double value, double lo, double hi) {
    return value >= lo && value <= hi && value == std::floor(value);
}

constexpr char kAxisLetters[] = {'X', 'Y', 'Z'};
constexpr double Point3::*kAxes[] = {&Point3::x, &Point3::y, &Point3::z};
// The centre offset word of each axis.
constexpr char kCentreLetters[] = {'I', 'J', 'K'};

size_t axisIndex(double Point3::*axis) {
    return axis == &Point3::x ? 0 : axis == &Point3::y ? 1 : 2;
}

} // namespace

ToolPath GCodeInterpreter::read(const LineIndex& lines, GCodeOptions options) {
    ToolPath path;
    if (!options.sink) {
        path.moves.reserve(lines.size());
        adviseHugePages(path.moves.data(), path.moves.capacity() * sizeof(PathMove));
    }
    GCodeInterpreter interpreter(lines, path, lines.size() + options.extraMoves,
                                 std::move(options));
    interpreter.run();
    // Loops and calls meet lines out of order; the list window and the
    // status pane look the diagnostics up by line.
    std::stable_sort(path.diagnostics.begin(), path.diagnostics.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
    return path;
}

GCodeInterpreter::GCodeInterpreter(const LineIndex& lines, ToolPath& path, size_t maxMoves,
                                   GCodeOptions options)
    : m_path(path), m_builder(path, maxMoves, options.sink), m_options(std::move(options)),
      m_flow(lines, m_options.folders, m_options.extraBlocks, m_store, m_builder) {}

void GCodeInterpreter::run() {
    ProgramFlow::Step step;
    int64_t sinceCheck = 0;
    while (!m_ended && !m_builder.full() && m_flow.next(step)) {
        if (m_options.proceed && ++sinceCheck == kBlocksPerProceedCheck) {
            sinceCheck = 0;
            if (!m_options.proceed())
                return;
        }
        if (step.control != nullptr) {
            m_started = true;
            ++m_path.blocks;
            m_flow.run(*step.control);
        } else {
            runLine(step.text, step.from);
        }
    }
}

void GCodeInterpreter::runLine(std::string_view line, size_t from) {
    GCodeBlock& block = m_block;
    GCodeLexer::lex(line, from, m_reader, block);
    if (block.blockDelete && m_options.blockDelete)
        return; // skipped whole, whatever it holds
    if (block.failed())
        return m_builder.error(block.errorColumn, block.error);
    if (block.percent) {
        // The first "%" opens the program, the next one ends it.
        m_ended = m_started;
        m_started = true;
        return;
    }
    if (block.empty())
        return;
    if (block.has('O')) {
        const bool header =
            block.letters == 1u << ('O' - 'A') && block.gCount == 0 && block.mCount == 0;
        if (!header)
            return m_builder.error(block.column('O'), "an O word must stand alone on its line");
        if (!m_moved) {
            m_started = true;
            return;
        }
        if (m_flow.inMainProgram()) {
            m_builder.note(block.column('O'), "the main program ends where its subprograms begin");
            m_ended = true;
        } else {
            m_builder.error(block.column('O'), "the subprogram before has no M99");
            m_flow.returnFromProgram(block.column('O'));
        }
        return;
    }
    SubprogramCodes subprogram;
    if (!runBlock(block, subprogram))
        return;
    m_store.apply(block.assignments);
    runSubprogramCodes(block, subprogram);
}

bool GCodeInterpreter::runBlock(const GCodeBlock& block, SubprogramCodes& subprogram) {
    BlockCodes codes;
    if (!sortCodes(block, codes, subprogram) || !checkWords(block, codes))
        return false;
    m_started = true;
    ++m_path.blocks;
    execute(block, codes);
    return true;
}

// M98 and M99 act once the rest of the line has run.
void GCodeInterpreter::runSubprogramCodes(const GCodeBlock& block,
                                          const SubprogramCodes& subprogram) {
    if (subprogram.call != 0 && !m_ended) {
        if (!block.has('P'))
            return m_builder.error(subprogram.call, "M98 needs a P word");
        m_flow.callProgram(subprogram.call, block.value('P'),
                           block.has('L') ? block.value('L') : 1);
    }
    if (subprogram.back != 0 && !m_ended && !m_flow.returnFromProgram(subprogram.back)) {
        m_builder.note(subprogram.back, "M99 ends the main program after one pass");
        m_ended = true;
    }
}

bool GCodeInterpreter::sortCodes(const GCodeBlock& block, BlockCodes& codes,
                                 SubprogramCodes& subprogram) {
    codes.g.fill(-1);
    codes.m.fill(-1);
    // The subprogram codes are taken out before the others are filed.
    std::array<GCodeBlock::Code, GCodeBlock::kMaxCodes> mCodes;
    int32_t mCount = 0;
    for (int32_t i = 0; i < block.mCount; ++i) {
        const GCodeBlock::Code word = block.mCodes[i];
        int32_t& column = word.code == 980 ? subprogram.call : subprogram.back;
        if (word.code != 980 && word.code != 990) {
            mCodes[mCount++] = word;
        } else if (column != 0) {
            m_builder.error(word.column, codeName('M', word.code) + " twice in one line");
            return false;
        } else {
            column = word.column;
        }
    }
    return sortByGroup(m_builder, 'G', block.gCodes.data(), block.gCount, kGCodes, codes.g.data(),
                       codes.gColumn.data()) &&
           sortByGroup(m_builder, 'M', mCodes.data(), mCount, kMCodes, codes.m.data(),
                       codes.mColumn.data());
}

bool GCodeInterpreter::hasAxisWords(const GCodeBlock& block) const {
    return block.has('X') || block.has('Y') || block.has('Z');
}

namespace {

// G10, G28, G30 and G92 take the block's axis words for themselves.
bool takesAxisWords(int32_t nonModal) {
    return nonModal == 100 || nonModal == 280 || nonModal == 300 || nonModal == 920;
}

int32_t firstAxisColumn(const GCodeBlock& block) {
    for (const char letter : kAxisLetters) {
        if (block.has(letter))
            return block.column(letter);
    }
    return 1;
}

} // namespace

bool GCodeInterpreter::checkWords(const GCodeBlock& block, const BlockCodes& codes) {
    if (block.has('E')) {
        m_builder.error(block.column('E'), "unknown word E");
        return false;
    }
    const bool axes = hasAxisWords(block);
    const int32_t nonModal = codes.g[kNonModal];
    if (takesAxisWords(nonModal) && codes.g[kMotion] >= 0 && axes) {
        m_builder.error(codes.gColumn[kMotion], codeName('G', nonModal) + " and " +
                                                    codeName('G', codes.g[kMotion]) +
                                                    " cannot both use the axis words");
        return false;
    }
    const int32_t motion = codes.g[kMotion] >= 0 ? codes.g[kMotion] : m_motion;
    if (axes && !takesAxisWords(nonModal) && motion == 800) {
        m_builder.error(firstAxisColumn(block), "axis words without a motion (G80 is in force)");
        return false;
    }
    for (const char letter : {'A', 'B', 'C', 'U', 'V', 'W'}) {
        if (block.has(letter))
            noteOnce(m_notedOtherAxes, block.column(letter),
                     "the A, B, C, U, V and W axes are not drawn");
    }
    return true;
}

void GCodeInterpreter::noteOnce(bool& noted, int32_t column, const char* message) {
    if (!noted)
        m_builder.note(column, message);
    noted = true;
}

void GCodeInterpreter::execute(const GCodeBlock& block, const BlockCodes& codes) {
    if (codes.g[kFeedMode] >= 0) {
        const int32_t mode = codes.g[kFeedMode];
        m_feedMode = mode == 930   ? FeedMode::InverseTime
                     : mode == 950 ? FeedMode::PerRevolution
                                   : FeedMode::PerMinute;
        m_builder.setFeedMode(m_feedMode);
    }
    if (!setFeed(block))
        return;
    if (block.has('S')) {
        if (block.value('S') < 0)
            return m_builder.error(block.column('S'), "a spindle speed below 0");
        m_builder.setSpindle(block.value('S'));
    }
    if (block.has('T')) {
        if (!isWhole(block.value('T'), 0, 2147483647))
            return m_builder.error(block.column('T'),
                                   "a tool number must be a whole number from 0");
        m_selectedTool = static_cast<int32_t>(block.value('T'));
    }
    if (codes.m[kToolChange] >= 0)
        m_builder.changeTool(m_selectedTool);
    if (codes.g[kNonModal] == 40 && !runDwell(block, codes.gColumn[kNonModal]))
        return;
    setModes(codes);
    if (!runNonModal(block, codes))
        return;
    if (!takesAxisWords(codes.g[kNonModal]))
        runMotion(block, codes);
    switch (codes.m[kStop]) {
    case 0:
    case 10:
    case 600:
        m_builder.note(codes.mColumn[kStop],
                       "a program stop (" + codeName('M', codes.m[kStop]) + "): reading goes on");
        break;
    case 20:
    case 300:
        m_ended = true;
        break;
    default:
        break;
    }
}

bool GCodeInterpreter::setFeed(const GCodeBlock& block) {
    if (!block.has('F'))
        return true;
    const double f = block.value('F');
    if (f < 0) {
        m_builder.error(block.column('F'), "a feed rate below 0");
        return false;
    }
    // The units in force before this line's G20 or G21: F is set first.
    m_builder.setFeed(m_feedMode == FeedMode::InverseTime ? f : length(f), m_feedMode);
    return true;
}

bool GCodeInterpreter::runDwell(const GCodeBlock& block, int32_t column) {
    if (!block.has('P') || block.value('P') < 0) {
        m_builder.error(column, "G4 needs a P word of 0 seconds or more");
        return false;
    }
    m_builder.dwell(block.value('P'));
    return true;
}

void GCodeInterpreter::setModes(const BlockCodes& codes) {
    switch (codes.g[kPlane]) {
    case 170:
        m_plane = Plane::XY;
        break;
    case 180:
        m_plane = Plane::XZ;
        break;
    case 190:
        m_plane = Plane::YZ;
        break;
    default:
        break;
    }
    if (codes.g[kUnits] >= 0)
        m_unit = codes.g[kUnits] == 200 ? kInch : 1;
    if (codes.g[kRadiusComp] == 410 || codes.g[kRadiusComp] == 420)
        noteOnce(m_notedRadiusComp, codes.gColumn[kRadiusComp],
                 "cutter radius compensation is not applied: the programmed path is drawn");
    if (codes.g[kLengthComp] == 430)
        noteOnce(m_notedLengthComp, codes.gColumn[kLengthComp],
                 "tool length compensation is not applied: the programmed path is drawn");
    if (codes.g[kCoordSystem] >= 0) {
        const int32_t code = codes.g[kCoordSystem];
        m_store.setCoordinateSystem(1 + (code < 590 ? (code - 540) / 10 : 5 + code % 10));
    }
    if (codes.g[kDistance] >= 0)
        m_incremental = codes.g[kDistance] == 910;
    if (codes.g[kArcDistance] >= 0)
        m_absoluteCentres = codes.g[kArcDistance] == 901;
    if (codes.g[kRetract] >= 0)
        m_retractToR = codes.g[kRetract] == 990;
}

bool GCodeInterpreter::runNonModal(const GCodeBlock& block, const BlockCodes& codes) {
    const int32_t code = codes.g[kNonModal];
    switch (code) {
    case 100:
        return setCoordinateData(block, codes.gColumn[kNonModal]);
    case 280:
    case 300:
        goHome(block, code);
        break;
    case 281:
        m_store.setG28Position(m_builder.position());
        break;
    case 301:
        m_store.setG30Position(m_builder.position());
        break;
    case 920:
        if (!hasAxisWords(block)) {
            m_builder.error(codes.gColumn[kNonModal], "G92 needs an axis word");
            return false;
        }
        [[fallthrough]];
    case 921:
    case 922:
    case 923:
        setAxisOffsets(block, code);
        break;
    default:
        break;
    }
    return true;
}

bool GCodeInterpreter::setCoordinateData(const GCodeBlock& block, int32_t column) {
    const double l = block.has('L') ? block.value('L') : -1;
    if (l != 2 && l != 20) {
        m_builder.error(column, "only G10 L2 and G10 L20 are supported");
        return false;
    }
    if (!block.has('P') || !isWhole(block.value('P'), 0, 9)) {
        m_builder.error(column, "G10 needs a P word from 0 to 9");
        return false;
    }
    if (block.has('R')) {
        m_builder.error(block.column('R'), "rotated coordinate systems are not supported");
        return false;
    }
    const int p = static_cast<int>(block.value('P'));
    const int system = p == 0 ? m_store.coordinateSystem() : p;
    const Point3 axis = axisOffset();
    Point3 offset = m_store.workOffset(system);
    for (size_t i = 0; i < 3; ++i) {
        if (!block.has(kAxisLetters[i]))
            continue;
        const double value = length(block.value(kAxisLetters[i]));
        // L20: the current point gets the coordinate given.
        offset.*kAxes[i] = l == 2 ? value : m_builder.position().*kAxes[i] - axis.*kAxes[i] - value;
    }
    m_store.setWorkOffset(system, offset);
    return true;
}

void GCodeInterpreter::setAxisOffsets(const GCodeBlock& block, int32_t code) {
    switch (code) {
    case 920: {
        const Point3 work = m_store.workOffset(m_store.coordinateSystem());
        Point3 axis = axisOffset();
        for (size_t i = 0; i < 3; ++i) {
            if (block.has(kAxisLetters[i]))
                axis.*kAxes[i] = m_builder.position().*kAxes[i] - work.*kAxes[i] -
                                 length(block.value(kAxisLetters[i]));
        }
        m_store.setG92Offset(axis);
        m_store.setG92Applied(true);
        break;
    }
    case 921:
        m_store.setG92Offset(Point3{});
        m_store.setG92Applied(false);
        break;
    case 922:
        // The offset is kept in its parameters for G92.3.
        m_store.setG92Applied(false);
        break;
    default:
        m_store.setG92Applied(true);
        break;
    }
}

void GCodeInterpreter::goHome(const GCodeBlock& block, int32_t code) {
    const Point3 home = code == 280 ? m_store.g28Position() : m_store.g30Position();
    m_moved = true;
    if (!hasAxisWords(block))
        return m_builder.rapidTo(home);
    const Point3 via = target(block, false);
    m_builder.rapidTo(via);
    Point3 end = via;
    for (size_t i = 0; i < 3; ++i) {
        if (block.has(kAxisLetters[i]))
            end.*kAxes[i] = home.*kAxes[i];
    }
    m_builder.rapidTo(end);
}

Point3 GCodeInterpreter::offset() const {
    const Point3 work = m_store.workOffset(m_store.coordinateSystem());
    const Point3 axis = axisOffset();
    return {work.x + axis.x, work.y + axis.y, work.z + axis.z};
}

Point3 GCodeInterpreter::axisOffset() const {
    return m_store.g92Applied() ? m_store.g92Offset() : Point3{};
}

Point3 GCodeInterpreter::target(const GCodeBlock& block, bool machineFrame) const {
    Point3 point = m_builder.position();
    const Point3 zero = machineFrame ? Point3{} : offset();
    for (size_t i = 0; i < 3; ++i) {
        if (!block.has(kAxisLetters[i]))
            continue;
        const double value = length(block.value(kAxisLetters[i]));
        point.*kAxes[i] =
            m_incremental && !machineFrame ? point.*kAxes[i] + value : value + zero.*kAxes[i];
    }
    return point;
}

void GCodeInterpreter::runMotion(const GCodeBlock& block, const BlockCodes& codes) {
    const int32_t named = codes.g[kMotion];
    if (named >= 0) {
        if (!isCycle(named))
            m_hasCycleR = m_hasCycleZ = false;
        m_motion = named;
    }
    const int32_t column = named >= 0 ? codes.gColumn[kMotion] : firstAxisColumn(block);
    const bool arc = m_motion == 20 || m_motion == 30;
    if (!hasAxisWords(block)) {
        if (arc && named >= 0)
            m_builder.error(column, codeName('G', m_motion) + " needs an axis word");
        return;
    }
    const bool machineFrame = codes.g[kNonModal] == 530;
    if (machineFrame && (m_incremental || (m_motion != 0 && m_motion != 10)))
        return m_builder.error(codes.gColumn[kNonModal], "G53 works with G0 or G1 under G90 only");
    if (m_motion != 0) {
        if (!m_builder.hasFeed())
            noteOnce(m_notedFeed, column, "a feed move before any F: made all the same");
        else if (m_feedMode == FeedMode::InverseTime && !block.has('F'))
            m_builder.note(column, "a feed move under G93 without an F word");
    }
    m_moved = true;
    if (m_motion == 0)
        m_builder.rapidTo(target(block, machineFrame));
    else if (m_motion == 10)
        m_builder.feedTo(target(block, machineFrame));
    else if (arc)
        runArc(block, column);
    else
        runCycle(block, column);
}

void GCodeInterpreter::runArc(const GCodeBlock& block, int32_t column) {
    const PlaneAxes axes = axesOf(m_plane);
    const char uLetter = kCentreLetters[axisIndex(axes.u)];
    const char vLetter = kCentreLetters[axisIndex(axes.v)];
    const char offPlane = kCentreLetters[axisIndex(axes.n)];
    if (block.has(offPlane))
        return m_builder.error(block.column(offPlane),
                               std::string("an arc in this plane takes no ") + offPlane + " word");
    const bool byCentre = block.has(uLetter) || block.has(vLetter);
    const bool byRadius = block.has('R');
    if (byCentre == byRadius)
        return m_builder.error(column, "an arc needs either an R word or its centre words");
    double turns = 1;
    if (block.has('P')) {
        turns = block.value('P');
        if (!isWhole(turns, 1, kMaxTurns))
            return m_builder.error(
                block.column('P'),
                "the P word of an arc must be a whole number of turns, 1 to 10000");
    }
    const bool counterClockwise = m_motion == 30;
    const ArcTolerance tolerance = ArcTolerance::forUnits(m_unit != 1);
    const Point3 start = m_builder.position();
    const Point3 end = target(block, false);
    Point3 centre = start;
    if (byRadius) {
        const double radius = length(block.value('R'));
        if (radius == 0 || !centreFromRadius(start, end, m_plane, counterClockwise, radius,
                                             tolerance.small, centre))
            return m_builder.error(block.column('R'),
                                   "no arc of this radius joins the start and the end");
    } else {
        const Point3 zero = offset();
        for (const auto& [axis, letter] :
             {std::pair{axes.u, uLetter}, std::pair{axes.v, vLetter}}) {
            const double value = block.has(letter) ? length(block.value(letter)) : 0;
            centre.*axis = m_absoluteCentres ? value + zero.*axis : start.*axis + value;
        }
        if (centre.*axes.u == start.*axes.u && centre.*axes.v == start.*axes.v)
            return m_builder.error(column, "an arc of radius 0");
        if (endsOffCircle(start, end, centre, m_plane, tolerance))
            m_builder.note(column, "the arc's end lies off its circle: drawn as a spiral");
    }
    const int32_t rotation = static_cast<int32_t>(turns);
    m_builder.arcTo(end, centre, m_plane, counterClockwise ? rotation : -rotation);
}

void GCodeInterpreter::runCycle(const GCodeBlock& block, int32_t column) {
    if (m_plane != Plane::XY)
        return m_builder.error(column, "canned cycles are read in the XY plane (G17) only");
    if (block.has('R')) {
        m_cycleR = block.value('R');
        m_hasCycleR = true;
    }
    if (block.has('Z')) {
        m_cycleZ = block.value('Z');
        m_hasCycleZ = true;
    }
    if (block.has('P'))
        m_cycleP = block.value('P');
    if (block.has('Q'))
        m_cycleQ = block.value('Q');
    if (!m_hasCycleR || !m_hasCycleZ)
        return m_builder.error(column, "a canned cycle needs R and Z words");
    const double repeats = block.has('L') ? block.value('L') : 1;
    if (!isWhole(repeats, 1, kMaxRepeats))
        return m_builder.error(block.column('L'), "L must be a whole number from 1 to 10000");
    if (m_cycleP < 0)
        return m_builder.error(column, "a canned cycle's P must be 0 seconds or more");
    CannedCycle cycle;
    cycle.code = m_motion / 10;
    const bool pecks = cycle.code == 73 || cycle.code == 83;
    if (pecks && m_cycleQ <= 0)
        return m_builder.error(column, codeName('G', m_motion) + " needs a Q word above 0");

    const Point3 at = m_builder.position();
    const double x = block.has('X') ? length(block.value('X')) : 0;
    const double y = block.has('Y') ? length(block.value('Y')) : 0;
    if (m_incremental) {
        // R is measured from the starting height, Z from R; X and Y step each repeat.
        cycle.firstX = at.x + x;
        cycle.firstY = at.y + y;
        cycle.stepX = x;
        cycle.stepY = y;
        cycle.rLevel = at.z + length(m_cycleR);
        cycle.bottom = cycle.rLevel + length(m_cycleZ);
    } else {
        const Point3 zero = offset();
        cycle.firstX = block.has('X') ? x + zero.x : at.x;
        cycle.firstY = block.has('Y') ? y + zero.y : at.y;
        cycle.rLevel = length(m_cycleR) + zero.z;
        cycle.bottom = length(m_cycleZ) + zero.z;
    }
    if (cycle.bottom > cycle.rLevel)
        return m_builder.error(column, "the hole's bottom (Z) lies above its R plane");
    cycle.peck = length(m_cycleQ);
    if (pecks && (cycle.rLevel - cycle.bottom) / cycle.peck > CannedCycle::kMaxPecks)
        return m_builder.error(block.has('Q') ? block.column('Q') : column,
                               "Q makes more than 10000 pecks");
    cycle.clear = m_retractToR ? cycle.rLevel : std::max(cycle.rLevel, at.z);
    cycle.dwell = m_cycleP;
    cycle.repeats = static_cast<int32_t>(repeats);
    cycle.backOff = kPeckBackOff;
    if (cycle.code == 88)
        m_builder.note(column, "G88 stops at each hole's bottom for a retract by hand");
    cycle.run(m_builder);
}
