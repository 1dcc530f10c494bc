#pragma once

#include "step/StepCore.h"

#include <QDialog>
#include <QTimer>

class CTarvikDoc;
class CTarvikView;
class DialogTemplate;
class QLabel;
class QPushButton;
struct MachiningFigures;

// The step display dialog: steps the view's document move by move, by hand or
// on its timer, drawing and erasing single moves straight into the view, and
// announces each new position (for the G-code list window to mark its line).
// Its bottom row shows the estimated time at the end of the current move, the
// whole time and the current feed. Modal to the main window only, so the
// parentless list window stays usable.
class CStepDlg : public QDialog {
    Q_OBJECT
public:
    // pView is the dialog's parent and outlives it. figures: the machining
    // figures of the view's program, computed once by its owner and
    // outliving the dialog; without them the times show as unknown.
    explicit CStepDlg(CTarvikView* pView, const MachiningFigures* figures = nullptr);

    // Close button, Escape and the close box: closing always ends a run; the
    // position stays where the run left it.
    void reject() override;

public slots:
    // The current move was set from elsewhere: a run under way ends, and
    // the buttons and the row of times follow the new position.
    void followPosition();

signals:
    // move is the document's m_nCurrent, line the program line to mark; a
    // line that names none (-1, or past the end) marks none.
    void positionChanged(int move, int line);

private:
    QPushButton* addButton(const DialogTemplate& dlg, int id, const QString& text, int x, int y,
                           int w);

    void OnTempClear();
    void OnRedrawAll();
    void OnRedrawCurrent();
    void OnNext();
    void OnBack();
    void OnAutoStepView();
    void OnAutoStepStop();
    void OnTimer();
    void StopAutoStep();

    void apply(const StepEffect& effect);
    void showButtons();
    void showTimes();
    QString elapsedText() const;
    QString totalText() const;
    QString feedText() const;

    CTarvikView* m_pView;
    CTarvikDoc* m_pDoc;
    const MachiningFigures* m_pFigures;
    StepCore m_step;
    QLabel* m_pTimes; // the row of times
    QTimer m_timer;   // the automatic run's ticks
};
