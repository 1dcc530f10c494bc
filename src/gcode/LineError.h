#pragma once

#include "program/DiagnosticMessage.h"

#include <cstdint>

// Why a part of one program line could not be read or run.
struct LineError {
    int32_t column = 0; // 1-based byte offset in the line
    DiagnosticMessage message;
};
