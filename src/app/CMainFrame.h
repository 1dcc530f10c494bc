#pragma once

#include "app/WindowPlacement.h"
#include "view/DrawingPalette.h"

#include <QMainWindow>

#include <map>
#include <vector>

class CTarvikApp;
class CTarvikView;
class FrameMenus;
class ProgramDocument;
class QLabel;
class QMdiArea;

// The main window: the area of child frames, toolbar, status bar and the
// menus (128 without a program, 129 with one), one QAction per command id.
// Owns the drawing palette that every view draws with. Keeps its placement
// and its toolbar's state between runs.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CTarvikApp& app);

    // Shows the window by the placement read when it was built.
    void showByStoredPlacement();

    const DrawingPalette& drawingPalette() const { return m_palette; }
    QMdiArea* mdiArea() const { return m_pMdiArea; }
    QAction* action(int id) const;
    ProgramDocument* activeDocument() const;
    CTarvikView* activeView() const;

    // Refreshes every command's enabled and checked state.
    void updateCommandStates();

signals:
    void closed();
    // The outer frame moved or changed size.
    void frameChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createActions();
    void connectCommands();
    void createToolBar();
    void createStatusBar();
    void arrangeIcons();
    void updateTitle();
    void onView(void (CTarvikView::*handler)());
    void onDocument(void (ProgramDocument::*handler)());
    void OnFileCloseReopen();

    CTarvikApp& m_app;
    DrawingPalette m_palette = DrawingPalette::standard();
    WindowPlacement m_placement;
    QMdiArea* m_pMdiArea;
    QToolBar* m_wndToolBar = nullptr;
    QStatusBar* m_wndStatusBar = nullptr;
    std::map<int, QAction*> m_actions;
    FrameMenus* m_pMenus = nullptr;
};
