#pragma once

#include "program/ProgramDialect.h"

#include <QString>
#include <QStringList>

class QSettings;
struct ReadOptions;

// The settings of the options dialog's page "読み込み", kept under
// "Settings": "NoPointUnit" ("increment", the default, or "mm": how a number
// without a decimal point is read in a Fanuc-family program),
// "SubprogramFolders" (the folders searched for subprogram files after the
// program's own, in order) and "PeckClearance" (the peck cycles' small
// retract, mm; 1 at first). A value missing or out of range reads as its
// default.
struct ReadingSettings {
    static constexpr double kMaxPeckClearance = 100; // mm

    NoPointUnit noPointUnit = NoPointUnit::Increment;
    QStringList subprogramFolders;
    double peckClearance = 1;

    static ReadingSettings load(QSettings& settings);
    void store(QSettings& settings) const;
    // Gives a reading the unit, the folders and the clearance.
    void applyTo(ReadOptions& options) const;

    friend bool operator==(const ReadingSettings&, const ReadingSettings&) = default;
};
