#pragma once

#include <QObject>
#include <QTimer>

#include <vector>

class QLabel;

// Shows "ｶﾅ", "CAP", "NUM" and "SCRL" in their status bar panes while the
// lock is on. Only the X11 keyboard extension tells the lock state; on any
// other platform the panes stay blank.
class KeyboardIndicators : public QObject {
    Q_OBJECT
public:
    struct Pane {
        QLabel* label;
        const char* indicatorName; // the X keyboard extension's name, e.g. "Caps Lock"
        QString text;
    };

    KeyboardIndicators(std::vector<Pane> panes, QObject* parent);

private:
    void refresh();

    std::vector<Pane> m_panes;
    QTimer m_timer;
};
