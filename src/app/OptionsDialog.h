#pragma once

#include <QDialog>

class QSettings;
class ReadingPage;

// ｵﾌﾟｼｮﾝ: the viewer's settings on pages, starting with "読み込み". OK keeps
// them in the settings, for the programs read from then on; ｷｬﾝｾﾙ keeps
// nothing.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    // settings outlives the dialog.
    OptionsDialog(QSettings& settings, QWidget* parent);

    void accept() override;

private:
    QSettings& m_settings;
    ReadingPage* m_reading;
};
