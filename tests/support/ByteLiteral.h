#pragma once

#include <QByteArray>

// The bytes of a string literal, NULs inside included, without the NUL that ends it.
template <qsizetype N> QByteArray bytes(const char (&text)[N]) {
    return QByteArray(text, N - 1);
}
