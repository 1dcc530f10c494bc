#pragma once

#include "serial/EiaCode.h"

#include <QByteArray>

// ISO text as a control punches it in EIA code, built from the code's own table.
inline QByteArray inEia(const QByteArray& text) {
    QByteArray out;
    for (const char c : text) {
        for (int code = 0; code < 256; ++code) {
            if (EiaCode::toIso(static_cast<unsigned char>(code)) == c) {
                out += static_cast<char>(code);
                break;
            }
        }
    }
    return out;
}
