#include "cli/ProgramDialect.h"

bool parseDialect(const std::string& text, std::optional<Dialect>& dialect) {
    if (text == "ncd")
        dialect = Dialect::NcData;
    else if (text == "gcode")
        dialect = Dialect::Standard;
    else
        return false;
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

Dialect dialectOf(const std::string& path, std::optional<Dialect> chosen) {
    return chosen ? *chosen : dialectOfName(path);
}
