#pragma once

#include <cstdint>
#include <string>

// Why a part of one program line could not be read or run.
struct LineError {
    int32_t column = 0; // 1-based byte offset in the line
    std::string message;
};
