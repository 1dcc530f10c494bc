#include "ProgramText.h"

QByteArrayList repeatedLineList(int count, int length) {
    QByteArrayList lines;
    for (int i = 0; i < count; ++i)
        lines << QByteArray(length, char('A' + i % 26));
    return lines;
}

QByteArray repeatedLines(int count, int length) {
    QByteArray text;
    for (const QByteArray& line : repeatedLineList(count, length))
        text += line + '\n';
    return text;
}

QByteArray onTheWire(const QByteArray& text) {
    QByteArray wire = text;
    return wire.replace("\n", "\r\n");
}
