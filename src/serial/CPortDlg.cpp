#include "serial/CPortDlg.h"

#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "serial/PortSettings.h"
#include "serial/PortSettingsDialog.h"
#include "serial/PortSettingsStore.h"
#include "serial/SendStart.h"
#include "widgets/FieldValidation.h"
#include "widgets/GroupFrame.h"
#include "widgets/MessageBox.h"
#include "widgets/UpDownControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <climits>

namespace {

struct RadioPlace {
    const char* text;
    int x;
    int y;
};
constexpr RadioPlace kRadios[PortSettingsStore::kPortCount] = {
    {"COM&1", 13, 24}, {"COM&2", 13, 45}, {"COM&3", 54, 24}, {"COM&4", 54, 45}};

constexpr int kHeight = 73;
constexpr int kSendFieldsHeight = 36; // the two rows of the send's own fields
// More NULs than any tape reader wants as feed is a mistake.
constexpr int kMaxLeader = 9999;

QString captionFor(CPortDlg::Purpose purpose) {
    return purpose == CPortDlg::Purpose::Receive ? QStringLiteral("Gｺｰﾄﾞ受信")
                                                 : QStringLiteral("Gｺｰﾄﾞ送信");
}

} // namespace

CPortDlg::CPortDlg(PortSettingsStore& store, QWidget* parent, Purpose purpose,
                   const SendFields& send)
    : QDialog(parent),
      m_nPort(store.m_nPort >= 0 && store.m_nPort < PortSettingsStore::kPortCount ? store.m_nPort
                                                                                  : 0),
      m_template(this, captionFor(purpose), 166,
                 kHeight + (purpose == Purpose::Send && send.lines ? kSendFieldsHeight : 0)),
      m_store(store) {
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setDefault(true);
    m_template.place(ok, Res::kIdOk, 109, 7, 50, 14);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ(&C)"), this);
    m_template.place(cancel, Res::kIdCancel, 109, 24, 50, 14);
    m_template.place(new GroupFrame(QStringLiteral("通信ﾎﾟｰﾄ"), this), 0, 7, 7, 91, 58);
    for (int i = 0; i < PortSettingsStore::kPortCount; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(kRadios[i].text), this);
        m_template.place(radio, Res::kCtlCom1 + i, kRadios[i].x, kRadios[i].y, 34, 10);
        m_ports.addButton(radio, i);
    }
    m_ports.button(m_nPort)->setChecked(true);
    auto* settings = new QPushButton(QStringLiteral("設定(&S)..."), this);
    m_template.place(settings, Res::kCtlPortSettings, 109, 41, 50, 14);

    if (purpose == Purpose::Send && send.lines)
        addSendFields(send);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(settings, &QPushButton::clicked, this, &CPortDlg::OnPortSettings);
}

void CPortDlg::addSendFields(const SendFields& send) {
    m_pLines = send.lines;
    const int lineCount = static_cast<int>(
        std::min<std::size_t>(std::max<std::size_t>(m_pLines->size(), 1), std::size_t(INT_MAX)));
    m_nStartLine = std::clamp<std::size_t>(send.offeredLine, 1, std::size_t(lineCount));
    m_nLeader = std::min<std::size_t>(send.leader, kMaxLeader);
    struct Field {
        QLineEdit*& edit;
        const char* label;
        int editId;
        int spinId;
        int y;
        int upper;
        std::size_t value;
    };
    const Field fields[] = {
        {m_pStartLine, "送信開始行(&L)", Res::kCtlStartLine, Res::kCtlStartLineSpin, 72, lineCount,
         m_nStartLine},
        {m_pLeader, "ﾘｰﾀﾞｰ / ﾄﾚｰﾗｰ (NUL 個数)", Res::kCtlLeader, Res::kCtlLeaderSpin, 90,
         kMaxLeader, m_nLeader},
    };
    for (const Field& field : fields) {
        field.edit = new QLineEdit(this);
        m_template.placeText(QString::fromUtf8(field.label), 7, field.y + 3, 98, 8)
            ->setBuddy(field.edit);
        field.edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]*")), field.edit));
        field.edit->setText(QString::number(field.value));
        m_template.place(field.edit, field.editId, 109, field.y, 50, 14);
        auto* spin = new UpDownControl(this);
        m_template.place(spin, field.spinId, 150, field.y + 1, 9, 12);
        spin->setBuddy(field.edit);
        spin->setRange(&field == &fields[0] ? 1 : 0, field.upper);
    }
}

bool CPortDlg::takeSendFields() {
    const qint64 lines = static_cast<qint64>(std::max<std::size_t>(m_pLines->size(), 1));
    const std::optional<uint32_t> start = readUnsignedField(m_pStartLine);
    if (!start || !checkFieldRange(m_pStartLine, *start, 1, lines))
        return false;
    const std::optional<uint32_t> leader = readUnsignedField(m_pLeader);
    if (!leader || !checkFieldRange(m_pLeader, *leader, 0, kMaxLeader))
        return false;
    const SendStart sendStart = SendStart::fromLine(*m_pLines, *start);
    if (!sendStart.isWhole() && !isRestartLine((*m_pLines)[sendStart.from()]) &&
        askQuestion(this, loadString(Res::kStrNotARestartLine).arg(*start),
                    QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        m_pStartLine->setFocus();
        m_pStartLine->selectAll();
        return false;
    }
    m_nStartLine = *start;
    m_nLeader = *leader;
    return true;
}

void CPortDlg::takeSelectedPort() {
    m_nPort = m_ports.checkedId();
}

void CPortDlg::accept() {
    if (m_pLines && !takeSendFields())
        return;
    takeSelectedPort();
    QDialog::accept();
}

// Always starts from the store's current record of the port selected
// now, so several ports can be set up in one visit.
void CPortDlg::OnPortSettings() {
    takeSelectedPort();
    const PortSettings current =
        PortSettings::fromRecord(m_store.m_dcbPort[m_nPort]).value_or(PortSettings{});
    PortSettingsDialog dialog(loadString(Res::kStrCom1 + m_nPort), m_nPort, current,
                              m_store.m_xoffWaitSeconds, this);
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_store.m_dcbPort[m_nPort] = dialog.settings().toRecord();
    m_bChanged[m_nPort] = true;
    if (dialog.xoffWaitSeconds() != m_store.m_xoffWaitSeconds) {
        m_store.m_xoffWaitSeconds = dialog.xoffWaitSeconds();
        m_xoffWaitChanged = true;
    }
}
