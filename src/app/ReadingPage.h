#pragma once

#include "app/ReadingSettings.h"

#include <QWidget>

class DialogTemplate;
class QComboBox;
class QDoubleSpinBox;
class QListWidget;

// The options dialog's page "読み込み": how numbers without a decimal point
// are read, the folders searched for subprogram files (added through a
// folder dialog, removed by selection) and the peck cycles' clearance.
class ReadingPage : public QWidget {
    Q_OBJECT
public:
    // Laid out by dlg, in dialog units within the page; shows shown.
    ReadingPage(const DialogTemplate& dlg, const ReadingSettings& shown);

    ReadingSettings settings() const;

private:
    void addFolder();
    void removeFolder();

    QComboBox* m_noPointUnit;
    QListWidget* m_folders;
    QDoubleSpinBox* m_peckClearance;
};
