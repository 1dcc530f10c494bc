#include "MessageBoxWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

MessageBoxWatcher::MessageBoxWatcher() {
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxWatcher::closeVisibleBoxes);
    m_timer.start(10);
}

void MessageBoxWatcher::closeVisibleBoxes() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box == nullptr || !box->isVisible() || box->property("watcherSeen").toBool())
            continue;
        box->setProperty("watcherSeen", true);
        m_texts << box->text();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        if (ok)
            ok->click();
        else
            box->reject();
    }
}

bool MessageBoxWatcher::waitForText(const QString& text, int timeoutMs) {
    return QTest::qWaitFor([&] { return m_texts.contains(text); }, timeoutMs);
}

bool MessageBoxWatcher::waitForCount(int count, int timeoutMs) {
    return QTest::qWaitFor([&] { return m_texts.size() >= count; }, timeoutMs);
}
