#pragma once

#include <QMdiSubWindow>

#include <functional>

class CTarvikView;
class ProgramDocument;

// The frame of one open program inside the main window: always opened
// maximised, titled with the document's title, holding its one view.
// Closing it closes the document.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    CChildFrame(ProgramDocument& doc, CTarvikView* view, std::function<void()> onClose);

    ProgramDocument& document() const { return m_doc; }
    CTarvikView* view() const { return m_pView; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ProgramDocument& m_doc;
    CTarvikView* m_pView;
    std::function<void()> m_onClose;
};
