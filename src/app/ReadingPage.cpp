#include "app/ReadingPage.h"

#include "res/ResourceIds.h"
#include "widgets/DialogTemplate.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Dialog units within the page.
constexpr int kLabelWidth = 70;
constexpr int kFieldX = 80;
constexpr int kFieldHeight = 14;
constexpr int kListWidth = 150;
constexpr int kListHeight = 60;
constexpr int kButtonX = kFieldX + kListWidth + 5;
constexpr int kButtonWidth = 45;

} // namespace

ReadingPage::ReadingPage(const DialogTemplate& dlg, const ReadingSettings& shown)
    : m_noPointUnit(new QComboBox(this)), m_folders(new QListWidget(this)),
      m_peckClearance(new QDoubleSpinBox(this)) {
    const auto label = [&](const QString& text, int y, QWidget* buddy) {
        auto* shownText = new QLabel(text, this);
        dlg.place(shownText, 0, 7, y + 3, kLabelWidth, 8);
        shownText->setBuddy(buddy);
    };
    // Created in tab order.
    label(QStringLiteral("小数点なしの数値(&N)"), 7, m_noPointUnit);
    m_noPointUnit->addItems({QStringLiteral("最小設定単位"), QStringLiteral("mm")});
    m_noPointUnit->setCurrentIndex(shown.noPointUnit == NoPointUnit::Millimetre);
    dlg.place(m_noPointUnit, Res::kCtlNoPointUnit, kFieldX, 7, 80, kFieldHeight);

    label(QStringLiteral("ｻﾌﾞﾌﾟﾛｸﾞﾗﾑの場所(&S)"), 27, m_folders);
    m_folders->addItems(shown.subprogramFolders);
    dlg.place(m_folders, Res::kCtlSubprogramFolders, kFieldX, 27, kListWidth, kListHeight);
    auto* add = new QPushButton(QStringLiteral("追加(&A)..."), this);
    dlg.place(add, Res::kCtlAddFolder, kButtonX, 27, kButtonWidth, kFieldHeight);
    auto* remove = new QPushButton(QStringLiteral("削除(&R)"), this);
    dlg.place(remove, Res::kCtlRemoveFolder, kButtonX, 47, kButtonWidth, kFieldHeight);

    const int peckY = 27 + kListHeight + 8;
    label(QStringLiteral("ﾍﾟｯｸ戻り量(&P)"), peckY, m_peckClearance);
    m_peckClearance->setDecimals(3);
    m_peckClearance->setRange(0, ReadingSettings::kMaxPeckClearance);
    m_peckClearance->setSingleStep(0.1);
    m_peckClearance->setValue(shown.peckClearance);
    dlg.place(m_peckClearance, Res::kCtlPeckClearance, kFieldX, peckY, 60, kFieldHeight);
    dlg.place(new QLabel(QStringLiteral("mm"), this), 0, kFieldX + 63, peckY + 3, 20, 8);

    connect(add, &QPushButton::clicked, this, &ReadingPage::addFolder);
    connect(remove, &QPushButton::clicked, this, &ReadingPage::removeFolder);
}

ReadingSettings ReadingPage::settings() const {
    ReadingSettings chosen;
    chosen.noPointUnit = m_noPointUnit->currentIndex() == 1
                             ? NoPointUnit::Millimetre
                             : NoPointUnit::Increment;
    for (int i = 0; i < m_folders->count(); ++i)
        chosen.subprogramFolders << m_folders->item(i)->text();
    chosen.peckClearance = m_peckClearance->value();
    return chosen;
}

void ReadingPage::addFolder() {
    QFileDialog dialog(this, QStringLiteral("ｻﾌﾞﾌﾟﾛｸﾞﾗﾑの場所"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString folder = dialog.selectedFiles().first();
    if (m_folders->findItems(folder, Qt::MatchExactly).isEmpty())
        m_folders->addItem(folder);
}

void ReadingPage::removeFolder() {
    delete m_folders->currentItem();
}
