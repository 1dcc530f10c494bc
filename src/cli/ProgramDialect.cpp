#include "cli/ProgramDialect.h"

bool parseDialect(const std::string& text, ReadingChoice& choice) {
    if (text == "ncd") {
        choice.dialect = Dialect::NcData;
    } else if (text == "gcode" || text == "fanuc") {
        choice.dialect = Dialect::Standard;
        choice.gcodeDialect = text == "gcode" ? GCodeDialect::Ngc : GCodeDialect::Fanuc;
    } else {
        return false;
    }
    return true;
}

bool parseNoPoint(const std::string& text, ReadingChoice& choice) {
    if (text != "increment" && text != "mm")
        return false;
    choice.noPoint = text == "mm" ? NoPointUnit::Millimetre : NoPointUnit::Increment;
    return true;
}

bool parseMachine(const std::string& text, std::optional<MachineType>& machine) {
    if (text == "mill")
        machine = MachineType::Mill;
    else if (text == "lathe")
        machine = MachineType::Lathe;
    else
        return false;
    return true;
}

Dialect dialectOf(const std::string& path, const ReadingChoice& choice) {
    return choice.dialect ? *choice.dialect : dialectOfName(path);
}

ReadOptions readOptionsOf(const std::string& path, const ReadingChoice& choice) {
    ReadOptions options;
    options.dialect = dialectOf(path, choice);
    options.gcodeDialect = choice.gcodeDialect;
    options.noPoint = choice.noPoint;
    options.subprogramFolders = choice.subprogramFolders;
    options.machine = choice.machine;
    return options;
}
