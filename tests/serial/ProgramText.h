#pragma once

#include <QByteArray>
#include <QByteArrayList>

// count lines of length bytes each ('A', 'B', ... by line), as separate lines.
QByteArrayList repeatedLineList(int count, int length);
// The same lines as program text, each ended by LF.
QByteArray repeatedLines(int count, int length);
// Program text as the machine gets it: CR LF after each line.
QByteArray onTheWire(const QByteArray& text);
