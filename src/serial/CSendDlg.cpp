#include "serial/CSendDlg.h"

#include "document/CTarvikDoc.h"
#include "res/ResourceIds.h"
#include "widgets/MessageBox.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>

#include <climits>

namespace {

constexpr std::chrono::milliseconds kProgressInterval{20};

int messageFor(SendOutcome outcome) {
    switch (outcome) {
    case SendOutcome::OpenFailed:
        return Res::kStrPortOpenFailed;
    case SendOutcome::SettingsRefused:
        return Res::kStrPortSettingsFailed;
    case SendOutcome::WriteFailed:
        return Res::kStrSendFailed;
    case SendOutcome::Held:
        return Res::kStrSendHeld;
    case SendOutcome::Aborted:
        return Res::kStrSendTerminated;
    case SendOutcome::Complete:
    case SendOutcome::Cancelled:
        break;
    }
    return 0;
}

} // namespace

CSendDlg::CSendDlg(const CTarvikDoc& doc, const QString& title, int nPort, const QByteArray& dcb,
                   QWidget* parent, SendStart start, std::size_t leader)
    : QDialog(parent), m_template(this, QStringLiteral("ｼﾘｱﾙﾎﾟｰﾄ送信中..."), 187, 83),
      m_strTitle(title), m_settings(PortSettings::fromRecord(dcb)), m_sender(doc.m_lines) {
    m_sender.setStart(std::move(start));
    m_sender.setLeader(leader);
    m_strDevice = m_settings.value_or(PortSettings{}).deviceFor(nPort);

    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ(&C)"), this);
    cancel->setDefault(true);
    m_template.place(cancel, Res::kIdCancel, 138, 6, 42, 16);
    connect(cancel, &QPushButton::clicked, this, &CSendDlg::reject);

    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    m_template.place(m_progress, Res::kCtlProgress, 7, 57, 173, 11);
    // The bar counts lines; a program longer than its int range moves it in steps.
    const std::size_t lines = m_sender.lineCount();
    m_nProgressDivisor = lines / INT_MAX + 1;
    m_progress->setRange(0, static_cast<int>(lines / m_nProgressDivisor));
    m_progress->setValue(0);

    auto* titleLabel = new QLabel(m_strTitle, this);
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_template.place(titleLabel, Res::kCtlSendTitle, 7, 25, 121, 8);
    m_template.place(new QLabel(QStringLiteral("送信中..."), this), 0, 7, 42, 41, 8);

    // Called on the worker thread for every line: queue a bar update at most
    // every kProgressInterval and only when the previous one has been shown,
    // so a fast port never floods the loop. The end shows the final count.
    m_sender.setProgressHandler([this](std::size_t) {
        const SerialSender::Clock::time_point now = SerialSender::Clock::now();
        if (now < m_nextProgress)
            return;
        m_nextProgress = now + kProgressInterval;
        if (!m_bProgressPending.exchange(true, std::memory_order_acq_rel))
            QMetaObject::invokeMethod(this, &CSendDlg::showProgress, Qt::QueuedConnection);
    });
}

CSendDlg::~CSendDlg() {
    // A send still running when the dialog goes away is cut off.
    if (m_pThread) {
        m_sender.abort();
        m_pThread->wait();
    }
}

void CSendDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_pThread)
        startSend();
}

// Opening and applying the settings happen on the worker thread too: the port
// must be used only by the thread that opened it.
void CSendDlg::startSend() {
    m_pThread.reset(QThread::create([this] { m_outcome = m_sender.run(m_strDevice, m_settings); }));
    connect(m_pThread.get(), &QThread::finished, this, &CSendDlg::OnSendEnded,
            Qt::QueuedConnection);
    m_pThread->start();
}

void CSendDlg::showProgress() {
    m_bProgressPending.store(false, std::memory_order_release);
    m_progress->setValue(static_cast<int>(m_sender.linesSent() / m_nProgressDivisor));
}

void CSendDlg::OnSendEnded() {
    m_bEnded = true;
    m_pThread->wait();
    showProgress();
    if (const int message = messageFor(m_outcome))
        showMessage(this, message);
    QDialog::reject();
}

// The worker ends the dialog once it has stopped; until then the dialog stays
// responsive and further presses change nothing.
void CSendDlg::reject() {
    if (m_pThread && !m_bEnded) {
        m_sender.cancel();
        return;
    }
    QDialog::reject();
}
