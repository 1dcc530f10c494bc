#include "step/GoToLineDialog.h"

#include "res/ResourceIds.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

GoToLineDialog::GoToLineDialog(int lineCount, int line, QWidget* parent)
    : QDialog(parent), m_pNumber(new QSpinBox(this)) {
    setWindowTitle(QStringLiteral("指定行へ移動"));
    m_pNumber->setRange(1, std::max(1, lineCount));
    m_pNumber->setValue(std::clamp(line + 1, 1, std::max(1, lineCount)));
    m_pNumber->setObjectName(QString::number(Res::kCtlGoToLine));
    auto* label = new QLabel(QStringLiteral("行番号(&L) (1 - %1):").arg(lineCount), this);
    label->setBuddy(m_pNumber);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ(&C)"), this);
    ok->setDefault(true);
    ok->setObjectName(QString::number(Res::kIdOk));
    cancel->setObjectName(QString::number(Res::kIdCancel));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* rows = new QVBoxLayout(this);
    rows->addWidget(label);
    rows->addWidget(m_pNumber);
    rows->addLayout(buttons);
    m_pNumber->selectAll();
}

int GoToLineDialog::line() const {
    return m_pNumber->value() - 1;
}
