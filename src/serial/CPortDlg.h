#pragma once

#include "widgets/DialogTemplate.h"

#include <QButtonGroup>
#include <QByteArray>
#include <QDialog>

#include <array>

// The choice of the serial port COM1 to COM4 for a send, with the settings
// dialog of the port selected at the moment. Confirmed settings go into the
// application's records (dcbPort) at once and are marked in m_bChanged; the
// chosen port is taken into m_nPort on OK only.
class CPortDlg : public QDialog {
    Q_OBJECT
public:
    // nPort is the application's port (0 to 3); dcbPort its four records,
    // which must outlive the dialog.
    CPortDlg(int nPort, std::array<QByteArray, 4>& dcbPort, QWidget* parent);

    void accept() override;

    int m_nPort;
    std::array<bool, 4> m_bChanged{};

private:
    void OnPortSettings();
    // The selected radio button into m_nPort.
    void takeSelectedPort();

    DialogTemplate m_template;
    std::array<QByteArray, 4>& m_dcbPort;
    QButtonGroup m_ports;
};
