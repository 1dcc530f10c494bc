#pragma once

#include <QString>

// The program's string table: the texts shown to the user, by number.
// An unknown number gives an empty string.
QString loadString(int id);

// The status-bar prompt of a command (the part before the line break) and
// its short name (the part after it, the toolbar tooltip).
QString commandPrompt(int id);
QString commandShortName(int id);
