#pragma once

#include <QByteArray>
#include <QString>

#include <array>

class CTarvikDoc;
class QSettings;
class QWidget;

// The serial send command (32781): runs the port dialog and, on OK, stores
// the chosen port if it changed and the records confirmed in the dialog, then
// sends doc's lines in the progress dialog. nPort and dcbPort are the
// application's m_nPort and m_dcbPort; title is the document's title.
void OnFileSerialSend(CTarvikDoc& doc, const QString& title, int& nPort,
                      std::array<QByteArray, 4>& dcbPort, QSettings& settings, QWidget* mainWindow);
