#pragma once

#include "program/DiagnosticMessage.h"

#include <string>

// The one table of the readers' diagnostic texts: English for the command
// line, Japanese for the viewer.
enum class TextLanguage : uint8_t { English, Japanese };

// The message's text, its arguments put in for %1, %2 (UTF-8).
std::string diagnosticText(const DiagnosticMessage& message, TextLanguage language);
