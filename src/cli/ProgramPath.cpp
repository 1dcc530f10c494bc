#include "cli/ProgramPath.h"

#include "geometry/Projector.h"
#include "document/CTarvikDoc.h"
#include "program/FileBytes.h"
#include "gcode/GCodeInterpreter.h"
#include "document/NcdToolPath.h"
#include "program/ProgramText.h"

#include <utility>

bool takeProgramArgument(const CliArgs& args, size_t& i, std::string& file,
                         std::optional<Dialect>& dialect) {
    const std::string& arg = args[i];
    if (arg == "--dialect") {
        if (i + 1 < args.size() && parseDialect(args[++i], dialect))
            return true;
        printError(arg, "ncd or gcode");
    } else if (!arg.empty() && arg[0] == '-') {
        printError(arg, "unknown option");
    } else if (file.empty()) {
        file = arg;
        return true;
    } else {
        printError(arg, "only one file can be read");
    }
    return false;
}

bool readToolPath(const std::string& file, std::optional<Dialect> dialect, bool blockDelete,
                  ToolPath& path, size_t& lines) {
    std::string reason;
    if (dialectOf(file, dialect) == Dialect::NcData) {
        const std::unique_ptr<CTarvikDoc> doc = readProgram(file, Projector::standard());
        if (!doc)
            return false;
        path = toolPathOfRecords(*doc);
        lines = doc->m_lines.size();
        return true;
    }
    ProgramText text;
    if (!text.readFile(file, &reason)) {
        printOpenFailure(file, reason);
        return false;
    }
    GCodeOptions options;
    options.blockDelete = blockDelete;
    options.folder = programFolder(file);
    path = GCodeInterpreter::read(text.lines(), std::move(options));
    lines = text.lines().size();
    return true;
}
