#pragma once

#include <optional>
#include <string>

class PortSettingsStore;
class QWidget;

// The serial receive command: runs the port dialog and, on OK, stores the
// chosen port if it changed and the records confirmed in the dialog, then
// receives a program on that port in the receive dialog. The program
// received, none when the user cancelled or nothing could be received.
std::optional<std::string> OnFileSerialReceive(PortSettingsStore& ports, QWidget* mainWindow);
