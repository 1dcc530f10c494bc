#include "serial/CPortDlg.h"

#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "serial/PortSettings.h"
#include "serial/PortSettingsDialog.h"
#include "serial/PortSettingsStore.h"
#include "widgets/GroupFrame.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

struct RadioPlace {
    const char* text;
    int x;
    int y;
};
constexpr RadioPlace kRadios[PortSettingsStore::kPortCount] = {
    {"COM&1", 13, 24}, {"COM&2", 13, 45}, {"COM&3", 54, 24}, {"COM&4", 54, 45}};

} // namespace

CPortDlg::CPortDlg(PortSettingsStore& store, QWidget* parent)
    : QDialog(parent),
      m_nPort(store.m_nPort >= 0 && store.m_nPort < PortSettingsStore::kPortCount ? store.m_nPort
                                                                                  : 0),
      m_template(this, QStringLiteral("Gｺｰﾄﾞ送信"), 166, 73), m_store(store) {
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

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(settings, &QPushButton::clicked, this, &CPortDlg::OnPortSettings);
}

void CPortDlg::takeSelectedPort() {
    m_nPort = m_ports.checkedId();
}

void CPortDlg::accept() {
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
