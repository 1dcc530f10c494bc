#include "cli/ProgramPath.h"

#include "document/NcdToolPath.h"
#include "geometry/Projector.h"

bool takeProgramArgument(const CliArgs& args, size_t& i, std::string& file,
                         std::optional<Dialect>& dialect, std::optional<MachineType>* machine) {
    const std::string& arg = args[i];
    if (arg == "--dialect") {
        if (i + 1 < args.size() && parseDialect(args[++i], dialect))
            return true;
        printError(arg, "ncd or gcode");
    } else if (arg == "--machine" && machine) {
        if (i + 1 < args.size() && parseMachine(args[++i], *machine))
            return true;
        printError(arg, "mill or lathe");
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

std::unique_ptr<CTarvikDoc> readToolPath(const std::string& file, std::optional<Dialect> dialect,
                                         bool blockDelete, PathSink* sink,
                                         std::optional<MachineType> machine) {
    ReadOptions options;
    options.dialect = dialectOf(file, dialect);
    options.machine = machine;
    options.blockDelete = blockDelete;
    options.moves = sink;
    std::unique_ptr<CTarvikDoc> doc = readProgram(file, Projector::standard(), options);
    if (doc && !sink && doc->m_dialect == Dialect::NcData)
        doc->m_path = toolPathOfRecords(*doc);
    return doc;
}
