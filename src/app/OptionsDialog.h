#pragma once

#include <QDialog>

class QSettings;
class QTabWidget;
class ReadingPage;
class ToolTablePage;

// ｵﾌﾟｼｮﾝ: the viewer's settings on pages, "読み込み" and "工具", read from
// the settings as it opens. OK keeps them there, for the programs read from
// then on; ｷｬﾝｾﾙ keeps nothing.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    // settings outlives the dialog.
    OptionsDialog(QSettings& settings, QWidget* parent);

    QTabWidget* pages() const { return m_pages; }
    ToolTablePage* toolsPage() const { return m_tools; }

    void accept() override;

private:
    QSettings& m_settings;
    QTabWidget* m_pages;
    ReadingPage* m_reading;
    ToolTablePage* m_tools;
};
