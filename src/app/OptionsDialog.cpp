#include "app/OptionsDialog.h"

#include "app/ReadingPage.h"
#include "res/ResourceIds.h"
#include "widgets/DialogTemplate.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

// Dialog units.
constexpr int kWidth = 300;
constexpr int kPagesHeight = 135;
constexpr int kHeight = kPagesHeight + 35;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;

} // namespace

OptionsDialog::OptionsDialog(QSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setWindowModality(Qt::WindowModal);
    const DialogTemplate dlg(this, QStringLiteral("ｵﾌﾟｼｮﾝ"), kWidth, kHeight);
    auto* pages = new QTabWidget(this);
    dlg.place(pages, Res::kCtlOptionPages, 7, 7, kWidth - 14, kPagesHeight);
    m_reading = new ReadingPage(dlg, ReadingSettings::load(settings));
    pages->addTab(m_reading, QStringLiteral("読み込み"));

    const int buttonsY = 7 + kPagesHeight + 7;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    dlg.place(ok, Res::kIdOk, kWidth - 2 * (kButtonWidth + 7), buttonsY, kButtonWidth,
              kButtonHeight);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    dlg.place(cancel, Res::kIdCancel, kWidth - kButtonWidth - 7, buttonsY, kButtonWidth,
              kButtonHeight);
    connect(ok, &QPushButton::clicked, this, &OptionsDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &OptionsDialog::reject);
}

void OptionsDialog::accept() {
    m_reading->settings().store(m_settings);
    QDialog::accept();
}
