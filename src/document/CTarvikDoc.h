#pragma once

#include "document/CurrentMove.h"
#include "geometry/Projector.h"
#include "ncdata/BlockParser.h"
#include "ncdata/MoveRecord.h"
#include "program/LineIndex.h"
#include "program/PathSink.h"
#include "program/ProgramDialect.h"
#include "program/ReadProgress.h"
#include "program/ReadingLimits.h"
#include "program/ToolPath.h"
#include "program/ToolTable.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How a program is to be read: the one set of choices the viewer and the
// command line hand to CTarvikDoc::read.
struct ReadOptions {
    Dialect dialect = Dialect::NcData;
    bool blockDelete = false; // standard G-code: skip the lines that start with "/"
    // Standard G-code: where the subroutine files a program calls by name
    // (RS-274/NGC) or number (Fanuc) are looked for after the program's own
    // folder, in this order.
    std::vector<std::string> subprogramFolders = {};
    // Fanuc-family programs: the peck cycles' small retract and clearance, mm.
    double peckClearance = 1;
    ReadingLimits limits = {};
    // Told how far the reading has come; none: the reading runs to its end.
    ReadProgress* progress = nullptr;
    // When set, the moves a program makes (with the timed events between
    // them) go to it in the order made and the document keeps none: neither
    // records of NC data nor a standard program's moves. Its path then holds
    // the diagnostics and the blocks run.
    PathSink* moves = nullptr;
    // Standard G-code: the tools' diameters for cutter radius compensation
    // (none: no tool has one), and whether it is applied at all.
    const ToolTable* tools = nullptr;
    bool compensate = true;
    // ... and whether the programmed moves it runs off are kept beside the
    // path's moves (to draw them).
    bool keepProgrammed = false;
    // Standard G-code: which reader, at first as the program's text shows.
    GCodeDialect gcodeDialect = GCodeDialect::ByContent;
    // Fanuc: what a length written without a point means.
    NoPointUnit noPoint = NoPointUnit::Increment;
    // The machine chosen for the program; none: as its reader finds.
    std::optional<MachineType> machine = {};
};

// One opened NC program: its lines exactly as read and one record per line.
// A document is read once, when it is made; its lines and records never
// change after that, only m_nCurrent (through currentMove, which tells the
// parts that follow it) and m_bLoaded do. Used on the
// user-interface thread, except that the serial sender reads m_lines while
// its modal dialog keeps the document open.
class CTarvikDoc {
public:
    // A document without lines, as an empty file reads.
    CTarvikDoc() = default;
    CTarvikDoc(const CTarvikDoc&) = delete;
    CTarvikDoc& operator=(const CTarvikDoc&) = delete;

    // Reads a whole program file into a new document as options say: NC data
    // into one record per line, standard G-code into its executed path. Null,
    // with the system's reason, when the file cannot be read, there is not
    // memory enough to hold the program, or the progress stops the reading.
    static std::unique_ptr<CTarvikDoc> read(const std::string& path, const Projector& projector,
                                            std::string* reason = nullptr,
                                            const ReadOptions& options = {});
    // True when path names a file that read can open; the reason otherwise.
    static bool canRead(const std::string& path, std::string* reason = nullptr);
    // Reads a program held in memory into a new document; no subroutine file
    // is looked for beyond the folders options name.
    static std::unique_ptr<CTarvikDoc> fromBytes(std::string_view bytes, const Projector& projector,
                                                 const ReadOptions& options = {});

    // The program's bytes exactly as read: every line with its line end.
    std::string_view text() const { return {m_pText.get(), m_nTextSize}; }

    MoveType ClassifyBlock(int index) const;
    unsigned ParseWords(int index, BlockWords& words) const;

    // What stepping and drawing count: the records of NC data, one a line;
    // the executed moves of standard G-code.
    int moveCount() const {
        return static_cast<int>(m_dialect != Dialect::NcData ? m_path.moves.size()
                                                             : m_moves.size());
    }
    // The stored line that made move i: i itself for NC data; for standard
    // G-code -1 when i names no move. Either way an index before the first
    // or past the last move names no line.
    int lineOfMove(int i) const {
        if (m_dialect == Dialect::NcData)
            return i;
        return i >= 0 && i < moveCount() ? m_path.moves[static_cast<size_t>(i)].line : -1;
    }

    // The current move's owner. Listening changes nothing of the program, so
    // a part that only reads the document may listen too.
    CurrentMove& currentMove() const { return m_currentMove; }

    bool m_bLoaded = false;
    LineIndex m_lines;               // views into the file's bytes, without line ends
    std::vector<MoveRecord> m_moves; // m_moves[i] belongs to m_lines[i]
    int m_nCurrent = -1;             // last record shown; -1 nothing
    double m_dMaxX = 0;
    double m_dMinY = 0;
    double m_dMinZ = 0;
    std::array<PicturePoint, 4> m_ptCorner{}; // largest cutting rectangle
    Dialect m_dialect = Dialect::NcData;
    // Standard G-code: the reader it was read by, Ngc or Fanuc.
    GCodeDialect m_gcodeDialect = GCodeDialect::Ngc;
    ToolPath m_path; // standard G-code: the executed path; empty for NC data
    // Standard G-code: every line is valid UTF-8, found while reading so that
    // the list window need not look through millions of lines.
    bool m_bUtf8 = false;
    // A lathe's program, as its reader found: the path's X is the tool's
    // radius; it shows in the turning view first and its figures give X as
    // a diameter.
    bool m_bTurning = false;

private:
    // False when the progress stopped it.
    bool Serialize(const Projector& projector, const ReadOptions& options);
    // folders: where the subroutine files a standard program calls by name
    // are looked for, in order.
    bool readStandard(const ReadOptions& options, std::vector<std::string> folders);

    bool adoptText(std::unique_ptr<char[]> text, size_t size, const Projector& projector,
                   const ReadOptions& options, std::vector<std::string> folders);

    mutable CurrentMove m_currentMove{m_nCurrent};
    std::unique_ptr<char[]> m_pText; // the file's bytes, kept once; m_lines view into it
    size_t m_nTextSize = 0;
};
