#include "step/GCodeFindBar.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

QToolButton* barButton(const QString& text, const QString& tip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

} // namespace

// Two rows, as the list window is narrow: the text with its buttons, then
// the match case box with the word for nothing found.
GCodeFindBar::GCodeFindBar(QWidget* parent)
    : QWidget(parent), m_pText(new QLineEdit(this)),
      m_pMatchCase(new QCheckBox(QStringLiteral("大/小文字を区別(&C)"), this)),
      m_pNotFound(new QLabel(QStringLiteral("見つかりません"), this)) {
    auto* previous = barButton(QStringLiteral("▲"), QStringLiteral("前を検索 (Shift+F3)"), this);
    auto* next = barButton(QStringLiteral("▼"), QStringLiteral("次を検索 (F3)"), this);
    auto* close = barButton(QStringLiteral("×"), QStringLiteral("閉じる (Esc)"), this);
    m_pNotFound->setStyleSheet(QStringLiteral("color: #c00000"));
    m_pNotFound->hide();

    auto* find = new QHBoxLayout;
    find->setSpacing(2);
    find->addWidget(m_pText, 1);
    find->addWidget(previous);
    find->addWidget(next);
    find->addWidget(close);
    auto* options = new QHBoxLayout;
    options->addWidget(m_pMatchCase);
    options->addWidget(m_pNotFound);
    options->addStretch(1);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->setSpacing(0);
    rows->addLayout(find);
    rows->addLayout(options);

    connect(m_pText, &QLineEdit::returnPressed, this, &GCodeFindBar::findNext);
    connect(m_pText, &QLineEdit::textEdited, this, [this] { showFound(true); });
    connect(next, &QToolButton::clicked, this, &GCodeFindBar::findNext);
    connect(previous, &QToolButton::clicked, this, &GCodeFindBar::findPrevious);
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    hide();
}

QString GCodeFindBar::text() const {
    return m_pText->text();
}

Qt::CaseSensitivity GCodeFindBar::caseSensitivity() const {
    return m_pMatchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

void GCodeFindBar::open() {
    show();
    m_pText->selectAll();
    m_pText->setFocus();
}

void GCodeFindBar::showFound(bool found) {
    m_pNotFound->setVisible(!found);
}

// Escape closes the bar and gives the keys back to the list.
void GCodeFindBar::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        if (parentWidget())
            parentWidget()->setFocus();
        return;
    }
    QWidget::keyPressEvent(event);
}
