#pragma once

#include "cli/CliCommands.h"
#include "cli/ProgramDialect.h"
#include "document/CTarvikDoc.h"
#include "program/PathSink.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

// Takes args[i] when it is an argument every reading command shares: the one
// program file, or --dialect ncd|gcode with its value (i then moves past it),
// and for a command that takes it, --machine mill|lathe. Any other option, a
// second file or a bad value prints the one line and gives false.
bool takeProgramArgument(const CliArgs& args, size_t& i, std::string& file,
                         std::optional<Dialect>& dialect,
                         std::optional<MachineType>* machine = nullptr);

// Reads the program file in the dialect chosen or named by the file, with
// the path it makes in the document's m_path (NC data: the path of its
// records); given a sink, the moves go there and neither records nor moves
// are kept. On failure prints the failed-open line and gives null.
// Block-delete lines are skipped when asked (standard G-code only).
std::unique_ptr<CTarvikDoc> readToolPath(const std::string& file, std::optional<Dialect> dialect,
                                         bool blockDelete, PathSink* sink = nullptr,
                                         std::optional<MachineType> machine = {});
