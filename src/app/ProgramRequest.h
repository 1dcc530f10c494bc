#pragma once

#include "program/ProgramDialect.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QDataStream;

// A program file to open and the reader to read it with. The same file asked
// for with each reader opens as two programs.
struct ProgramRequest {
    QString path;
    Dialect dialect = Dialect::NcData;
    // Standard G-code: RS-274/NGC, Fanuc, or as the program's text shows.
    GCodeDialect gcodeDialect = GCodeDialect::ByContent;
    std::optional<MachineType> machine = {}; // none: as the reader finds

    // The reader by the file's name: ".ncd" in any case is NC data.
    static ProgramRequest byName(const QString& path);
    static QList<ProgramRequest> byName(const QStringList& paths);

    // The files of a command line after the program's name, each read as
    // the last "--dialect ncd|gcode|fanuc" (or "--dialect=...") before it says, by
    // its name where none does; relative names are made absolute. Empty,
    // with the reason, when a --dialect has no value or a wrong one.
    static std::optional<QList<ProgramRequest>> fromArguments(const QStringList& arguments,
                                                              QString* error);

    // The reader's name as the settings write it (see ReaderChoice); setReader
    // takes one, false for an unknown name.
    QString readerName() const;
    bool setReader(QStringView name);

    friend bool operator==(const ProgramRequest&, const ProgramRequest&) = default;
};

QDataStream& operator<<(QDataStream& stream, const ProgramRequest& request);
QDataStream& operator>>(QDataStream& stream, ProgramRequest& request);
