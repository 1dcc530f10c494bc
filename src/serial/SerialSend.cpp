#include "serial/SerialSend.h"

#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "serial/CPortDlg.h"
#include "serial/CSendDlg.h"

#include <QSettings>

void OnFileSerialSend(CTarvikDoc& doc, const QString& title, int& nPort,
                      std::array<QByteArray, 4>& dcbPort, QSettings& settings,
                      QWidget* mainWindow) {
    CPortDlg portDlg(nPort, dcbPort, mainWindow);
    portDlg.setWindowModality(Qt::WindowModal);
    if (portDlg.exec() != QDialog::Accepted)
        return;
    if (mainWindow)
        mainWindow->repaint(); // the area the dialog covered, before the send starts

    const QString section = loadString(Res::kStrSectionSettings);
    if (portDlg.m_nPort != nPort) {
        nPort = portDlg.m_nPort;
        settings.setValue(section + QLatin1Char('/') + loadString(Res::kStrCom), nPort);
    }
    for (int i = 0; i < 4; ++i) {
        if (portDlg.m_bChanged[i]) {
            settings.setValue(section + QLatin1Char('/') + loadString(Res::kStrCom1 + i) +
                                  QStringLiteral("DCB"),
                              dcbPort[i]);
        }
    }
    settings.sync();

    CSendDlg sendDlg(doc, title, nPort, dcbPort[nPort], mainWindow);
    sendDlg.setWindowModality(Qt::WindowModal);
    sendDlg.exec();
}
