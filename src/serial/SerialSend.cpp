#include "serial/SerialSend.h"

#include "serial/CPortDlg.h"
#include "serial/CSendDlg.h"
#include "serial/PortSettingsStore.h"

void OnFileSerialSend(CTarvikDoc& doc, const QString& title, PortSettingsStore& ports,
                      QWidget* mainWindow) {
    CPortDlg portDlg(ports, mainWindow);
    portDlg.setWindowModality(Qt::WindowModal);
    if (portDlg.exec() != QDialog::Accepted)
        return;
    if (mainWindow)
        mainWindow->repaint(); // the area the dialog covered, before the send starts

    if (portDlg.m_nPort != ports.m_nPort)
        ports.storePort(portDlg.m_nPort);
    for (int i = 0; i < PortSettingsStore::kPortCount; ++i) {
        if (portDlg.m_bChanged[i])
            ports.storeRecord(i);
    }
    if (portDlg.m_xoffWaitChanged)
        ports.storeXoffWait();
    ports.sync();

    CSendDlg sendDlg(doc, title, ports.m_nPort, ports.m_dcbPort[ports.m_nPort], mainWindow);
    sendDlg.setXoffWait(std::chrono::seconds(ports.m_xoffWaitSeconds));
    sendDlg.setWindowModality(Qt::WindowModal);
    sendDlg.exec();
}
