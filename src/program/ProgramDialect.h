#pragma once

#include <cstdint>
#include <string_view>

// Which reader a program is read by: the NC data dialect (one record per
// line) or standard G-code (the moves in the order they are made) as
// RS-274/NGC or as Fanuc-family controls read it.
enum class Dialect : uint8_t { NcData, Standard, Fanuc };

// The machine a program is written for: a machining centre, or a lathe
// (whose path's X is the tool's radius, and whose picture is the turning view).
enum class MachineType : uint8_t { Mill, Lathe };

// The reader a file's name asks for: a name ending in ".ncd" in any case is
// NC data, any other name standard G-code.
Dialect dialectOfName(std::string_view path);
