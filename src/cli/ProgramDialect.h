#pragma once

#include "document/CTarvikDoc.h"

#include <optional>
#include <string>
#include <vector>

// How the reading options of a command ask a program to be read.
struct ReadingChoice {
    std::optional<Dialect> dialect; // none: by the file's name
    GCodeDialect gcodeDialect = GCodeDialect::ByContent;
    NoPointUnit noPoint = NoPointUnit::Increment;
    std::vector<std::string> subprogramFolders;
    std::optional<MachineType> machine; // none: as the reader finds
};

// The value of --dialect: "ncd", "gcode" (RS-274/NGC) or "fanuc". False for
// anything else.
bool parseDialect(const std::string& text, ReadingChoice& choice);
// The value of --no-point: "increment" or "mm". False for anything else.
bool parseNoPoint(const std::string& text, ReadingChoice& choice);

// The value of --machine: "mill" or "lathe". False for anything else.
bool parseMachine(const std::string& text, std::optional<MachineType>& machine);

// The dialect chosen, or by the file's name: a name ending in ".ncd" in any
// case is NC data, any other standard G-code.
Dialect dialectOf(const std::string& path, const ReadingChoice& choice);

// The options that read path as chosen.
ReadOptions readOptionsOf(const std::string& path, const ReadingChoice& choice);
