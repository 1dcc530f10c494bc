#pragma once

#include "cli/CliCommands.h"
#include "cli/ProgramDialect.h"
#include "program/ToolPath.h"

#include <cstddef>
#include <optional>
#include <string>

// Takes args[i] when it is an argument every reading command shares: the one
// program file, or --dialect ncd|gcode with its value (i then moves past it).
// Any other option, a second file or a bad dialect prints the one line and
// gives false.
bool takeProgramArgument(const CliArgs& args, size_t& i, std::string& file,
                         std::optional<Dialect>& dialect);

// Reads the program file as the path it makes, in the dialect chosen or named
// by the file, with its number of stored lines; on failure prints the
// failed-open line. Block-delete lines are skipped when asked (standard
// G-code only).
bool readToolPath(const std::string& file, std::optional<Dialect> dialect, bool blockDelete,
                  ToolPath& path, size_t& lines);
