#pragma once

#include "program/ProgramDialect.h"

#include <QStringView>

#include <span>

class CTarvikDoc;

// The readers the viewer offers, in the order of the menu "読み方": each
// with its name on the command line and in the settings ("ncd", "gcode" for
// RS-274/NGC, "fanuc"), its radio item and its text in the status pane; and,
// for the settings alone, standard G-code read as its text shows
// ("gcode-by-text"). The one place a reader becomes what the user sees of it.
struct ReaderChoice {
    Dialect dialect;
    GCodeDialect gcodeDialect; // ByContent for NC data
    const char* name;
    int command;  // the radio item under 読み方; 0 for none
    int paneText; // the string the reader pane shows; 0 for none
};

// The readers of the menu and the command line.
std::span<const ReaderChoice> readerChoices();
// Any reader by its name, the settings' own too; null for an unknown name.
const ReaderChoice* readerNamed(QStringView name);
const ReaderChoice& readerOf(Dialect dialect, GCodeDialect gcodeDialect);
// The reader that read doc: for standard G-code RS-274/NGC's or Fanuc's,
// also where the program's text chose it.
const ReaderChoice& readerThatRead(const CTarvikDoc& doc);
