#pragma once

#include "serial/PortSettings.h"

#include <QByteArray>
#include <QString>

// A port slot's record on device at 115,200 baud, 8 data bits, no parity.
inline QByteArray recordFor(const QString& device) {
    PortSettings settings;
    settings.m_nBaudRate = 115200;
    settings.m_strDevice = device;
    return settings.toRecord();
}
