#pragma once

#include "figures/MachiningFiguresText.h"

#include <QDialog>

#include <vector>

class ProgramFigures;
class QSettings;
class QSpinBox;
class QTreeWidget;

// "加工情報": the figures of one program (size, lengths, estimated time,
// tools) with the machine's rapid rate and tool change time, which the user
// may change: the figures follow at once and the values are kept in the
// settings. "ｺﾋﾟｰ" puts the figures on the clipboard as tab-separated text.
class MachiningInfoDialog : public QDialog {
    Q_OBJECT
public:
    // figures and settings outlive the dialog; window-modal on parent's window.
    MachiningInfoDialog(ProgramFigures& figures, QSettings& settings, QWidget* parent);

private:
    MachiningOptions shownOptions() const;
    void optionsChanged();
    void showFigures();
    void copyFigures() const;

    ProgramFigures& m_figures;
    QSettings& m_settings;
    QTreeWidget* m_list;
    QSpinBox* m_rapidRate = nullptr;
    QSpinBox* m_toolChangeTime = nullptr;
    std::vector<FigureRow> m_rows; // as shown
};
