#pragma once

#include "serial/PortSettings.h"

#include <QCoreApplication>

#include <memory>
#include <optional>
#include <string>

// --device and the port's settings as send and receive take them:
// --baud N, --data 5..8, --parity none|even|odd, --stop 1|2,
// --flow none|rtscts|xonxoff; defaults 9600 8N1 without flow control.
struct PortOptions {
    std::string device;
    PortSettings settings;
};

// Takes one option with its value: none when name is not a port option,
// else whether the value is valid.
std::optional<bool> parsePortOption(const std::string& name, const std::string& value,
                                    PortOptions& options);
// A whole number within min to max.
bool parseCount(const std::string& text, unsigned long min, unsigned long max,
                unsigned long& value);
// A positive number of seconds, such as 5 or 0.5.
bool parseSeconds(const std::string& text, double& seconds);

// QSerialPort wants an event dispatcher on its thread, even when blocking.
std::unique_ptr<QCoreApplication> makePortApplication();
