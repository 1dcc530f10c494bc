#pragma once

// CONTRACT STUB: the serial send command (32781). The serial work fills it in;
// the shell calls it with the application's port choice and records.
#include <QByteArray>
#include <QString>

#include <array>

class CTarvikDoc;
class QSettings;
class QWidget;

// Runs the port dialog and, on OK, stores what changed and sends doc's lines.
// nPort and dcbPort are the application's m_nPort and m_dcbPort.
void OnFileSerialSend(CTarvikDoc& doc, const QString& title, int& nPort,
                      std::array<QByteArray, 4>& dcbPort, QSettings& settings,
                      QWidget* mainWindow);
