#pragma once

#include "serial/PortSettings.h"
#include "widgets/DialogTemplate.h"

#include <QDialog>

class QComboBox;
class QSpinBox;

// The settings of one serial port slot: device path (the system's serial
// ports listed, any path accepted), baud rate, data bits, parity, stop bits
// and flow control, and how long the receiver may hold the output under flow
// control (one time for all ports). Starts from the values it is given;
// settings() and xoffWaitSeconds() hold the edited values once the user
// confirms with OK.
class PortSettingsDialog : public QDialog {
    Q_OBJECT
public:
    PortSettingsDialog(const QString& portName, int nPort, const PortSettings& settings,
                       int xoffWaitSeconds, QWidget* parent);

    PortSettings settings() const;
    int xoffWaitSeconds() const;

    void accept() override;

private:
    QComboBox* addRow(int y, const QString& label, int id, bool editable);
    void placeRow(int y, const QString& label, QWidget* field, int id);
    QComboBox* addChoices(int y, const QString& label, int id,
                          std::initializer_list<std::pair<const char*, int>> choices, int current);
    static int chosen(const QComboBox* field, int unset);

    DialogTemplate m_template;
    PortSettings m_settings; // the starting values; kept for fields left unset
    QComboBox* m_device;
    QComboBox* m_baudRate;
    QComboBox* m_dataBits;
    QComboBox* m_parity;
    QComboBox* m_stopBits;
    QComboBox* m_flow;
    QSpinBox* m_xoffWait;
};
