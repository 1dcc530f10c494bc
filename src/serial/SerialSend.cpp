#include "serial/SerialSend.h"

#include "document/CTarvikDoc.h"
#include "serial/CPortDlg.h"
#include "serial/CSendDlg.h"
#include "serial/PortChoice.h"
#include "serial/PortSettingsStore.h"

void OnFileSerialSend(CTarvikDoc& doc, const QString& title, PortSettingsStore& ports,
                      QWidget* mainWindow, std::size_t offeredLine) {
    CPortDlg portDlg(ports, mainWindow, CPortDlg::Purpose::Send,
                     {&doc.m_lines, offeredLine, ports.m_nLeader});
    if (!choosePort(portDlg, ports, mainWindow))
        return;
    ports.m_nLeader = portDlg.m_nLeader;

    CSendDlg sendDlg(doc, title, ports.m_nPort, ports.m_dcbPort[ports.m_nPort], mainWindow,
                     SendStart::fromLine(doc.m_lines, portDlg.m_nStartLine), portDlg.m_nLeader);
    sendDlg.setXoffWait(std::chrono::seconds(ports.m_xoffWaitSeconds));
    sendDlg.setWindowModality(Qt::WindowModal);
    sendDlg.exec();
}
