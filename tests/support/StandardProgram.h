#pragma once

#include "document/CTarvikDoc.h"

#include <QByteArray>

#include <memory>

// A standard G-code program held in memory, as the viewer holds one: its
// lines with the path the standard reader executes.
inline std::unique_ptr<CTarvikDoc> readStandardProgram(const QByteArray& bytes,
                                                       const Projector& projector) {
    return CTarvikDoc::fromBytes(bytes.toStdString(), projector, {Dialect::Standard});
}
