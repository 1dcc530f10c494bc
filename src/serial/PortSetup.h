#pragma once

#include "serial/PortSettings.h"

#include <QString>

#include <optional>

class QSerialPort;

// Applies a slot's settings to an open port. False, with the reason, when
// the slot was never configured (settings empty), a value is not one a port
// takes, or the port refuses it.
bool applyPortSettings(QSerialPort& port, const std::optional<PortSettings>& settings,
                       QString& reason);
