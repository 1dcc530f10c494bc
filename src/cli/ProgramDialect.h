#pragma once

#include "document/CTarvikDoc.h"

#include <optional>
#include <string>

// The value of --dialect: "ncd" or "gcode". False for anything else.
bool parseDialect(const std::string& text, std::optional<Dialect>& dialect);

// The value of --machine: "mill" or "lathe". False for anything else.
bool parseMachine(const std::string& text, std::optional<MachineType>& machine);

// The dialect chosen, or by the file's name: a name ending in ".ncd" in any
// case is NC data, any other standard G-code.
Dialect dialectOf(const std::string& path, std::optional<Dialect> chosen);
