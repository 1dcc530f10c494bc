#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

// Closes the program's message boxes as they appear and keeps their texts,
// so a test can drive code that shows a box and waits for it.
// Use: MessageBoxWatcher w; <action>; QVERIFY(w.waitForText(text));
class MessageBoxWatcher : public QObject {
    Q_OBJECT
public:
    MessageBoxWatcher();

    // Waits until a box with exactly this text was shown and closed.
    bool waitForText(const QString& text, int timeoutMs = 5000);
    // Waits until at least count boxes were shown and closed.
    bool waitForCount(int count, int timeoutMs = 5000);

    QStringList texts() const { return m_texts; }

private:
    void closeVisibleBoxes();

    QTimer m_timer;
    QStringList m_texts;
};
