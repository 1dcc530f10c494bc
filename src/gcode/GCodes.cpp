#include "gcode/GCodes.h"

std::string codeName(char letter, int32_t tenths) {
    std::string name(1, letter);
    name += std::to_string(tenths / 10);
    if (tenths % 10)
        name += '.' + std::to_string(tenths % 10);
    return name;
}
