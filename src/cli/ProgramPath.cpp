#include "cli/ProgramPath.h"

#include "document/NcdToolPath.h"
#include "geometry/Projector.h"

bool takeProgramArgument(const CliArgs& args, size_t& i, std::string& file,
                         ReadingChoice& reading) {
    const std::string& arg = args[i];
    const bool valued = i + 1 < args.size();
    if (arg == "--dialect") {
        if (valued && parseDialect(args[++i], reading))
            return true;
        printError(arg, "ncd, gcode or fanuc");
    } else if (arg == "--no-point") {
        if (valued && parseNoPoint(args[++i], reading))
            return true;
        printError(arg, "increment or mm");
    } else if (arg == "--subprograms") {
        if (valued && !args[i + 1].empty()) {
            reading.subprogramFolders.push_back(args[++i]);
            return true;
        }
        printError(arg, "a folder");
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

std::unique_ptr<CTarvikDoc> readToolPath(const std::string& file, const ReadingChoice& reading,
                                         bool blockDelete, PathSink* sink) {
    ReadOptions options = readOptionsOf(file, reading);
    options.blockDelete = blockDelete;
    options.moves = sink;
    std::unique_ptr<CTarvikDoc> doc = readProgram(file, Projector::standard(), options);
    if (doc && !sink && doc->m_dialect == Dialect::NcData)
        doc->m_path = toolPathOfRecords(*doc);
    return doc;
}
