#pragma once

#include "program/LineIndex.h"
#include "widgets/DialogTemplate.h"

#include <QButtonGroup>
#include <QDialog>

#include <array>
#include <cstddef>

class PortSettingsStore;
class QLineEdit;
class UpDownControl;

// What the port dialog offers a send besides the port: without lines, nothing.
struct SendFields {
    const LineIndex* lines = nullptr; // must outlive the dialog
    std::size_t offeredLine = 1;      // 1-based
    std::size_t leader = 0;
};

// The choice of the serial port COM1 to COM4 for a send or a reception,
// with the settings dialog of the port selected at the moment. Confirmed
// settings go into the store's records at once (not yet into the settings
// file) and are marked in m_bChanged (the XOFF wait, one for all ports, in
// m_xoffWaitChanged); the chosen port is taken into m_nPort on OK only. For a send of a program's lines it also takes the line to
// start from and the number of NULs before and after the program.
class CPortDlg : public QDialog {
    Q_OBJECT
public:
    enum class Purpose { Send, Receive };
    // store must outlive the dialog.
    CPortDlg(PortSettingsStore& store, QWidget* parent, Purpose purpose = Purpose::Send,
             const SendFields& send = {});

    void accept() override;

    int m_nPort;
    std::array<bool, 4> m_bChanged{};
    bool m_xoffWaitChanged = false;
    std::size_t m_nStartLine = 1; // 1-based
    std::size_t m_nLeader = 0;

private:
    void OnPortSettings();
    // The selected radio button into m_nPort.
    void takeSelectedPort();
    void addSendFields(const SendFields& send);
    // The send's fields into m_nStartLine and m_nLeader; false, after the
    // field's message or a start line the user does not want, when the
    // dialog stays open.
    bool takeSendFields();

    DialogTemplate m_template;
    PortSettingsStore& m_store;
    QButtonGroup m_ports;
    const LineIndex* m_pLines = nullptr;
    QLineEdit* m_pStartLine = nullptr;
    QLineEdit* m_pLeader = nullptr;
};
