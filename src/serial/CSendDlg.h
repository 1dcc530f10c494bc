#pragma once

#include "serial/SerialSender.h"
#include "widgets/DialogTemplate.h"

#include <QByteArray>
#include <QDialog>

#include <atomic>
#include <memory>

class CTarvikDoc;
class QProgressBar;
class QThread;

// The progress of one send: opens the chosen port, applies its record and
// writes the document's lines from a worker thread that owns the port from
// open to close. The worker reports by queued calls only; the dialog shows
// the failure messages and closes itself when the send ends. Cancel stops the
// send at the next line boundary; a write that then stalls is cut off after
// the cancel wait (SerialSender::kCancelWait unless set) and the message that
// the send was cut off is shown.
class CSendDlg : public QDialog {
    Q_OBJECT
public:
    // doc's lines must stay unchanged while the dialog exists; nPort (0 to 3)
    // and dcb are the application's port choice and that port's record;
    // start the lines to send and leader the NULs before and after them.
    CSendDlg(const CTarvikDoc& doc, const QString& title, int nPort, const QByteArray& dcb,
             QWidget* parent, SendStart start = {}, std::size_t leader = 0);
    ~CSendDlg() override;

    // Before the dialog is shown: how long a line may take after a cancel.
    void setCancelWait(std::chrono::milliseconds wait) { m_sender.setCancelWait(wait); }
    // Before the dialog is shown: how long the receiver may hold the output
    // under flow control.
    void setXoffWait(std::chrono::milliseconds wait) { m_sender.setXoffWait(wait); }

    // Cancel, Escape and the window's close button.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void startSend();
    void showProgress();
    void OnSendEnded();

    DialogTemplate m_template;
    QString m_strTitle;
    QString m_strDevice;
    std::optional<PortSettings> m_settings;
    SerialSender m_sender;
    std::unique_ptr<QThread> m_pThread;            // null until the worker has been started
    SendOutcome m_outcome = SendOutcome::Complete; // written by the worker before it ends
    bool m_bEnded = false;
    std::atomic<bool> m_bProgressPending{false};      // one progress call queued at most
    SerialSender::Clock::time_point m_nextProgress{}; // worker thread only
    std::size_t m_nProgressDivisor = 1;               // lines per step of the bar
    QProgressBar* m_progress;
};
