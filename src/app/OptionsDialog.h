#pragma once

#include <QDialog>

class QSettings;
class QTabWidget;
class ToolTablePage;

// "ｵﾌﾟｼｮﾝ": the viewer's options, a page each, read from the settings as
// it opens and kept there when it ends with OK.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    OptionsDialog(QSettings& settings, QWidget* parent);

    QTabWidget* pages() const { return m_pages; }
    ToolTablePage* toolsPage() const { return m_tools; }

    void accept() override;

private:
    QSettings& m_settings;
    QTabWidget* m_pages;
    ToolTablePage* m_tools;
};
