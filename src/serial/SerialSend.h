#pragma once

#include <QString>

#include <cstddef>

class CTarvikDoc;
class PortSettingsStore;
class QWidget;

// The serial send command: runs the port dialog with the line to start from
// (offeredLine, 1-based, first) and the leader and, on OK, stores the chosen
// port if it changed and the records confirmed in the dialog, then sends
// doc's lines in the progress dialog. title is the document's title.
void OnFileSerialSend(CTarvikDoc& doc, const QString& title, PortSettingsStore& ports,
                      QWidget* mainWindow, std::size_t offeredLine = 1);
