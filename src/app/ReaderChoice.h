#pragma once

#include "program/ProgramDialect.h"

#include <QString>

#include <span>

// The readers the viewer offers, in the order of the menu "読み方": each
// with its name on the command line and in the settings ("ncd", "gcode",
// "fanuc"), its radio item and its text in the status pane. The one place
// a dialect becomes what the user sees of it.
struct ReaderChoice {
    Dialect dialect;
    const char* name;
    int command;  // the radio item under 読み方
    int paneText; // the string the reader pane shows
};

std::span<const ReaderChoice> readerChoices();
const ReaderChoice& readerChoice(Dialect dialect);
