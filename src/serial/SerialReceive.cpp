#include "serial/SerialReceive.h"

#include "serial/CPortDlg.h"
#include "serial/CReceiveDlg.h"
#include "serial/PortChoice.h"
#include "serial/PortSettingsStore.h"

std::optional<std::string> OnFileSerialReceive(PortSettingsStore& ports, QWidget* mainWindow) {
    CPortDlg portDlg(ports, mainWindow, CPortDlg::Purpose::Receive);
    if (!choosePort(portDlg, ports, mainWindow))
        return std::nullopt;
    CReceiveDlg receiveDlg(ports.m_nPort, ports.m_dcbPort[ports.m_nPort], ports, mainWindow);
    receiveDlg.setWindowModality(Qt::WindowModal);
    receiveDlg.exec();
    return receiveDlg.takeProgram();
}
