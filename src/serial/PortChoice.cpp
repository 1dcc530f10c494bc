#include "serial/PortChoice.h"

#include "serial/CPortDlg.h"
#include "serial/PortSettingsStore.h"

bool choosePort(CPortDlg& dialog, PortSettingsStore& ports, QWidget* mainWindow) {
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (mainWindow)
        mainWindow->repaint(); // the area the dialog covered, before the port is used

    if (dialog.m_nPort != ports.m_nPort)
        ports.storePort(dialog.m_nPort);
    for (int i = 0; i < PortSettingsStore::kPortCount; ++i) {
        if (dialog.m_bChanged[i])
            ports.storeRecord(i);
    }
    if (dialog.m_xoffWaitChanged)
        ports.storeXoffWait();
    ports.sync();
    return true;
}
