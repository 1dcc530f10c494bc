#include "app/OptionsDialog.h"

#include "app/ToolTablePage.h"
#include "app/ToolTableSettings.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

OptionsDialog::OptionsDialog(QSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_pages(new QTabWidget(this)),
      m_tools(new ToolTablePage(m_pages)) {
    setWindowTitle(QStringLiteral("ｵﾌﾟｼｮﾝ"));
    setWindowModality(Qt::WindowModal);
    m_tools->setTools(ToolTableSettings::load(m_settings));
    m_pages->addTab(m_tools, QStringLiteral("工具"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(buttons);
}

void OptionsDialog::accept() {
    ToolTableSettings::store(m_settings, m_tools->tools());
    QDialog::accept();
}
