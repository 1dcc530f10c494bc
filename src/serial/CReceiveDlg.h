#pragma once

#include "serial/SerialReceiver.h"
#include "widgets/DialogTemplate.h"

#include <QByteArray>
#include <QDialog>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>

class PortSettingsStore;
class QLabel;
class QLineEdit;
class QThread;

// "ｼﾘｱﾙ受信": receives a program on the chosen port from a worker thread that
// owns the port from open to close, and shows how far it has come on a
// timer: waiting, then the bytes and lines received, the time since the
// first byte, the last line received and the bytes received with errors.
// The reception ends by itself at the tape's end or once the line has been
// quiet for the idle time ("受信終了待ち時間", kept in the settings); "終了"
// ends it keeping what came, "ｷｬﾝｾﾙ" and Escape discard it. A device that
// fails keeps what came after its message.
class CReceiveDlg : public QDialog {
    Q_OBJECT
public:
    // nPort (0 to 3) and dcb are the application's port choice and that
    // port's record; ports keeps the idle time and outlives the dialog.
    CReceiveDlg(int nPort, const QByteArray& dcb, PortSettingsStore& ports, QWidget* parent);
    ~CReceiveDlg() override;

    // After the dialog: the program received, none when it was discarded or
    // nothing could be received.
    std::optional<std::string> takeProgram();

    // "終了": ends the reception keeping what came.
    void accept() override;
    // "ｷｬﾝｾﾙ", Escape and the window's close button: discards it.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void startReceiving();
    void showProgress();
    void takeIdleTime();
    void OnReceiveEnded();

    DialogTemplate m_template;
    PortSettingsStore& m_ports;
    QString m_strDevice;
    std::optional<PortSettings> m_settings;
    SerialReceiver m_receiver;
    std::unique_ptr<QThread> m_pThread;                   // null until the worker has been started
    ReceiveOutcome m_outcome = ReceiveOutcome::Cancelled; // written by the worker before it ends
    bool m_bEnded = false;
    std::optional<std::string> m_program;
    int m_nIdleSeconds;
    QTimer m_refresh;
    QLabel* m_pState;
    QLabel* m_pFigures;
    QLabel* m_pLastLine;
    QLabel* m_pErrors;
    QLineEdit* m_pIdle;
};
