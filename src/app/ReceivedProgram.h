#pragma once

#include "program/ProgramDialect.h"

#include <QString>
#include <QTime>

#include <string_view>

// What a program received over the serial line is read as, and called, until
// it is saved.
namespace ReceivedProgram {

// The reader a received program is read with, by its content: standard
// G-code, the one standard reader there is.
Dialect dialectOf(std::string_view bytes);
// "受信 HH:MM:SS", the time it came.
QString title(const QTime& received);

} // namespace ReceivedProgram
