// dovrelin-cli records FILE [--dialect ncd|gcode|fanuc] [--summary]: the parsed NC data
// program as JSON Lines.
#include "cli/CliCommands.h"
#include "cli/JsonText.h"
#include "cli/ProgramPath.h"

#include "geometry/Projector.h"
#include "document/CTarvikDoc.h"

#include <optional>
#include <string>

namespace {

void appendPicturePoint(std::string& out, const PicturePoint& p) {
    out += '[';
    out += std::to_string(p.x);
    out += ',';
    out += std::to_string(p.y);
    out += ']';
}

std::string summaryLine(const CTarvikDoc& doc) {
    std::string out = "{\"lines\":" + std::to_string(doc.m_lines.size());
    appendKey(out, "current");
    out += std::to_string(doc.m_nCurrent);
    appendFields(out, {{"max_x", doc.m_dMaxX}, {"min_y", doc.m_dMinY}, {"min_z", doc.m_dMinZ}});
    appendKey(out, "corners");
    appendArray(out, doc.m_ptCorner, appendPicturePoint);
    out += "}\n";
    return out;
}

void appendRecord(std::string& out, size_t index, const MoveRecord& rec) {
    out += "{\"i\":";
    out += std::to_string(index);
    appendKey(out, "type");
    out += std::to_string(static_cast<int>(rec.type));
    if (rec.type == MOVE_RAPID || rec.type == MOVE_LINEAR) {
        appendKey(out, "start");
        appendPicturePoint(out, rec.startPt);
        appendKey(out, "end");
        appendPicturePoint(out, rec.endPt);
    } else if (rec.isArc()) {
        appendKey(out, "center");
        appendPicturePoint(out, rec.centerPt);
        appendFields(out, {{"cx", rec.centerX},
                           {"cy", rec.centerY},
                           {"z", rec.z},
                           {"radius", rec.radius},
                           {"start_angle", rec.startAngle},
                           {"sweep", rec.sweepAngle},
                           {"step", rec.angleStep}});
    }
    out += "}\n";
}

} // namespace

int runRecords(const CliArgs& args) {
    std::string path;
    bool summaryOnly = false;
    ReadingChoice reading;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--summary") {
            summaryOnly = true;
        } else if (!takeProgramArgument(args, i, path, reading)) {
            return kExitUsage;
        }
    }
    if (path.empty()) {
        printError("records", "usage: dovrelin-cli records FILE [--dialect ncd|gcode|fanuc] [--summary]");
        return kExitUsage;
    }
    const Dialect read = dialectOf(path, reading);
    const std::unique_ptr<CTarvikDoc> program =
        readProgram(path, Projector::standard(), readOptionsOf(path, reading));
    if (!program)
        return kExitUsage;
    if (read == Dialect::Standard) {
        printError(path, "a standard G-code program has no records: "
                         "dovrelin-cli path FILE prints its moves");
        return kExitUsage;
    }
    const CTarvikDoc& doc = *program;

    std::string out = summaryLine(doc);
    if (!summaryOnly) {
        for (size_t i = 0; i < doc.m_moves.size(); ++i) {
            appendRecord(out, i, doc.m_moves[i]);
            writeWhenFull(out);
        }
    }
    return writeRest(out);
}
