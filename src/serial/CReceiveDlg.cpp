#include "serial/CReceiveDlg.h"

#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "serial/PortSettingsStore.h"
#include "widgets/MessageBox.h"
#include "widgets/UpDownControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStringDecoder>
#include <QThread>

#include <algorithm>
#include <utility>

namespace {

// Often enough to look live, rarely enough to cost nothing while bytes pour in.
constexpr int kRefreshMs = 100;
constexpr int kMinIdle = 1;
constexpr int kMaxIdle = 3600;

QString elapsedText(std::chrono::seconds elapsed) {
    const long long s = elapsed.count();
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// Programs carry Shift-JIS comments; a line that is not valid Shift-JIS
// still shows, as Latin-1.
QString lineText(const std::string& line) {
    QStringDecoder shiftJis("Shift_JIS");
    if (shiftJis.isValid()) {
        QString text = shiftJis.decode(QByteArrayView(line.data(), qsizetype(line.size())));
        if (!shiftJis.hasError())
            return text;
    }
    return QString::fromLatin1(line.data(), qsizetype(line.size()));
}

} // namespace

CReceiveDlg::CReceiveDlg(int nPort, const QByteArray& dcb, PortSettingsStore& ports,
                         QWidget* parent)
    : QDialog(parent), m_template(this, QStringLiteral("ｼﾘｱﾙ受信"), 200, 84), m_ports(ports),
      m_settings(PortSettings::fromRecord(dcb)),
      m_nIdleSeconds(std::clamp(ports.receiveIdle(), kMinIdle, kMaxIdle)),
      m_pState(new QLabel(QStringLiteral("受信待ち..."), this)), m_pFigures(new QLabel(this)),
      m_pLastLine(new QLabel(this)), m_pErrors(new QLabel(this)), m_pIdle(new QLineEdit(this)) {
    m_strDevice = m_settings.value_or(PortSettings{}).deviceFor(nPort);

    auto* end = new QPushButton(QStringLiteral("終了"), this);
    end->setAutoDefault(false);
    m_template.place(end, Res::kIdOk, 143, 7, 50, 14);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setAutoDefault(false);
    m_template.place(cancel, Res::kIdCancel, 143, 24, 50, 14);
    connect(end, &QPushButton::clicked, this, &CReceiveDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CReceiveDlg::reject);

    m_template.place(m_pState, Res::kCtlReceiveState, 7, 7, 130, 8);
    m_template.place(m_pFigures, Res::kCtlReceiveFigures, 7, 20, 130, 8);
    m_template.place(m_pLastLine, Res::kCtlReceiveLastLine, 7, 33, 186, 8);
    m_pLastLine->setTextFormat(Qt::PlainText);
    m_template.place(m_pErrors, Res::kCtlReceiveErrors, 7, 46, 186, 8);

    m_template.placeText(QStringLiteral("受信終了待ち時間(&W)"), 7, 64, 80, 8)->setBuddy(m_pIdle);
    m_pIdle->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_pIdle));
    m_pIdle->setText(QString::number(m_nIdleSeconds));
    m_template.place(m_pIdle, Res::kCtlReceiveIdle, 90, 61, 40, 14);
    auto* spin = new UpDownControl(this);
    m_template.place(spin, Res::kCtlReceiveIdleSpin, 121, 62, 9, 12);
    spin->setBuddy(m_pIdle);
    spin->setRange(kMinIdle, kMaxIdle);
    m_template.placeText(QStringLiteral("秒"), 134, 64, 12, 8);
    connect(m_pIdle, &QLineEdit::textChanged, this, &CReceiveDlg::takeIdleTime);
    m_receiver.setIdleTime(std::chrono::seconds(m_nIdleSeconds));

    m_refresh.setInterval(kRefreshMs);
    connect(&m_refresh, &QTimer::timeout, this, &CReceiveDlg::showProgress);
}

CReceiveDlg::~CReceiveDlg() {
    // A reception still running when the dialog goes away is dropped.
    if (m_pThread) {
        m_receiver.cancel();
        m_pThread->wait();
    }
}

std::optional<std::string> CReceiveDlg::takeProgram() {
    return std::exchange(m_program, std::nullopt);
}

void CReceiveDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_pThread)
        startReceiving();
}

// Opening and applying the settings happen on the worker thread too: the
// port must be used only by the thread that opened it.
void CReceiveDlg::startReceiving() {
    m_pThread.reset(
        QThread::create([this] { m_outcome = m_receiver.run(m_strDevice, m_settings); }));
    connect(m_pThread.get(), &QThread::finished, this, &CReceiveDlg::OnReceiveEnded,
            Qt::QueuedConnection);
    m_pThread->start();
    m_refresh.start();
}

// A value being typed takes effect once it is a whole number in range.
void CReceiveDlg::takeIdleTime() {
    bool ok = false;
    const int seconds = m_pIdle->text().toInt(&ok);
    if (!ok || seconds < kMinIdle || seconds > kMaxIdle)
        return;
    m_nIdleSeconds = seconds;
    m_receiver.setIdleTime(std::chrono::seconds(seconds));
}

void CReceiveDlg::showProgress() {
    const SerialReceiver::Progress progress = m_receiver.progress();
    if (!progress.firstByte)
        return;
    m_pState->setText(QStringLiteral("受信中..."));
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(
        SerialReceiver::Clock::now() - *progress.firstByte);
    m_pFigures->setText(QStringLiteral("%1 ﾊﾞｲﾄ  %2 行  経過 %3")
                            .arg(progress.programBytes)
                            .arg(progress.lines)
                            .arg(elapsedText(elapsed)));
    m_pLastLine->setText(lineText(progress.lastLine));
    if (progress.errors > 0) {
        m_pErrors->setText(QStringLiteral("ｴﾗｰ %1 ﾊﾞｲﾄ (最初は %2 行目)")
                               .arg(progress.errors)
                               .arg(progress.firstErrorLine));
    }
}

void CReceiveDlg::OnReceiveEnded() {
    m_bEnded = true;
    m_refresh.stop();
    m_pThread->wait();
    showProgress();
    if (m_nIdleSeconds != m_ports.receiveIdle()) {
        m_ports.storeReceiveIdle(m_nIdleSeconds);
        m_ports.sync();
    }
    switch (m_outcome) {
    case ReceiveOutcome::TapeEnd:
    case ReceiveOutcome::Idle:
    case ReceiveOutcome::Stopped:
        m_program = m_receiver.takeProgram();
        QDialog::accept();
        return;
    case ReceiveOutcome::DeviceFailed:
        showMessageText(this, loadString(Res::kStrReceiveFailed) + QLatin1Char('\n') +
                                  m_receiver.reason());
        m_program = m_receiver.takeProgram();
        QDialog::accept();
        return;
    case ReceiveOutcome::OpenFailed:
        showMessage(this, Res::kStrPortOpenFailed);
        break;
    case ReceiveOutcome::SettingsRefused:
        showMessage(this, Res::kStrPortSettingsFailed);
        break;
    case ReceiveOutcome::Cancelled:
    case ReceiveOutcome::NothingCame:
        break;
    }
    QDialog::reject();
}

// The worker ends the dialog once it has stopped; until then the dialog
// stays responsive and further presses change nothing.
void CReceiveDlg::accept() {
    if (m_pThread && !m_bEnded)
        m_receiver.stop();
}

void CReceiveDlg::reject() {
    if (m_pThread && !m_bEnded) {
        m_receiver.cancel();
        return;
    }
    QDialog::reject();
}
