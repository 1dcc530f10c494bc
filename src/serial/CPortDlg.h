#pragma once

#include "widgets/DialogTemplate.h"

#include <QButtonGroup>
#include <QDialog>

#include <array>

class PortSettingsStore;

// The choice of the serial port COM1 to COM4 for a send, with the settings
// dialog of the port selected at the moment. Confirmed settings go into the
// store's records at once (not yet into the settings file) and are marked in
// m_bChanged (the XOFF wait, one for all ports, in m_xoffWaitChanged); the
// chosen port is taken into m_nPort on OK only.
class CPortDlg : public QDialog {
    Q_OBJECT
public:
    // store must outlive the dialog.
    CPortDlg(PortSettingsStore& store, QWidget* parent);

    void accept() override;

    int m_nPort;
    std::array<bool, 4> m_bChanged{};
    bool m_xoffWaitChanged = false;

private:
    void OnPortSettings();
    // The selected radio button into m_nPort.
    void takeSelectedPort();

    DialogTemplate m_template;
    PortSettingsStore& m_store;
    QButtonGroup m_ports;
};
