#include "step/CStepDlg.h"

#include "document/CTarvikDoc.h"
#include "figures/MachiningFigures.h"
#include "figures/MachiningFiguresText.h"
#include "res/ResourceIds.h"
#include "step/CAutoStepDlg.h"
#include "view/CTarvikView.h"
#include "widgets/DialogTemplate.h"
#include "widgets/MessageBox.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kButtonHeight = 16;
constexpr int kTenthSecondMs = 100;

} // namespace

CStepDlg::CStepDlg(CTarvikView* pView, const MachiningFigures* figures)
    : QDialog(pView), m_pView(pView), m_pDoc(&pView->document()), m_pFigures(figures),
      m_step(*m_pDoc), m_pTimes(new QLabel(this)) {
    setWindowModality(Qt::WindowModal);
    const DialogTemplate dlg(this, QStringLiteral("ｽﾃｯﾌﾟ表示"), 205, 117);

    // Created in tab order.
    QPushButton* close = addButton(dlg, Res::kIdCancel, QStringLiteral("閉じる(&C)"), 109, 82, 89);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &CStepDlg::reject);
    connect(addButton(dlg, Res::kCtlTempClear, QStringLiteral("一時ｸﾘｱ(&T)"), 7, 7, 89),
            &QPushButton::clicked, this, &CStepDlg::OnTempClear);
    connect(addButton(dlg, Res::kCtlRedrawAll, QStringLiteral("再描画(&A)"), 7, 31, 89),
            &QPushButton::clicked, this, &CStepDlg::OnRedrawAll);
    connect(addButton(dlg, Res::kCtlRedrawCurrent, QStringLiteral("現在位置再描画(&R)"), 7, 55, 89),
            &QPushButton::clicked, this, &CStepDlg::OnRedrawCurrent);
    connect(
        addButton(dlg, Res::kCtlAutoStepView, QStringLiteral("AutoStepView(&V) ..."), 109, 7, 89),
        &QPushButton::clicked, this, &CStepDlg::OnAutoStepView);
    connect(addButton(dlg, Res::kCtlAutoStepStop, QStringLiteral("AutoStepStop(&S)"), 109, 31, 89),
            &QPushButton::clicked, this, &CStepDlg::OnAutoStepStop);
    connect(addButton(dlg, Res::kCtlBack, QStringLiteral("<< 戻る(&B)"), 109, 55, 42),
            &QPushButton::clicked, this, &CStepDlg::OnBack);
    connect(addButton(dlg, Res::kCtlNext, QStringLiteral("次へ(&N) >>"), 156, 55, 42),
            &QPushButton::clicked, this, &CStepDlg::OnNext);

    dlg.place(m_pTimes, Res::kCtlStepTime, 7, 103, 191, 8);

    connect(&m_timer, &QTimer::timeout, this, &CStepDlg::OnTimer);
    // The step core computed Next and Back from the position when it was built.
    showButtons();
    showTimes();
}

QPushButton* CStepDlg::addButton(const DialogTemplate& dlg, int id, const QString& text, int x,
                                 int y, int w) {
    auto* button = new QPushButton(text, this);
    dlg.place(button, id, x, y, w, kButtonHeight);
    return button;
}

void CStepDlg::showButtons() {
    const StepButtons& b = m_step.buttons();
    const std::pair<int, bool> states[] = {
        {Res::kCtlTempClear, b.tempClear},
        {Res::kCtlRedrawAll, b.redrawAll},
        {Res::kCtlNext, b.next},
        {Res::kCtlBack, b.back},
        {Res::kCtlRedrawCurrent, b.redrawCurrent},
        {Res::kCtlAutoStepView, b.autoStepView},
        {Res::kCtlAutoStepStop, b.autoStepStop},
    };
    for (const auto& [id, enabled] : states)
        findControl<QPushButton>(this, id)->setEnabled(enabled);
}

void CStepDlg::apply(const StepEffect& effect) {
    if (effect.move >= 0) {
        ViewCanvas& dc = m_pView->canvas();
        // XOR draws a move a second time in its own colour over black: it vanishes.
        dc.setRasterOp(effect.erase ? ViewCanvas::RasterOp::Xor : ViewCanvas::RasterOp::Copy);
        m_pView->DrawMove(dc, effect.move);
        m_pView->showCanvas();
    }
    if (effect.repaint)
        m_pView->invalidateAll();
    showTimes();
    if (effect.selectLine)
        emit positionChanged(m_pDoc->m_nCurrent, *effect.selectLine);
}

void CStepDlg::showTimes() {
    m_pTimes->setText(
        QStringLiteral("経過 %1 / 全体 %2  %3").arg(elapsedText(), totalText(), feedText()));
}

// Times and feeds are those of standard G-code: NC data has no feeds, and
// the figures' moves are the document's moves only for standard programs.
QString CStepDlg::elapsedText() const {
    if (!m_pFigures || m_pDoc->m_dialect == Dialect::NcData)
        return QStringLiteral("-");
    const int current = m_pDoc->m_nCurrent;
    if (current < 0)
        return QString::fromStdString(formatDuration(0));
    const std::optional<double> seconds =
        m_pFigures->timeline.secondsAtEnd(static_cast<size_t>(current));
    return seconds ? QString::fromStdString(formatDuration(*seconds)) : QStringLiteral("-");
}

QString CStepDlg::totalText() const {
    if (!m_pFigures || m_pDoc->m_dialect == Dialect::NcData ||
        m_pFigures->feedTimeKnowledge() != TimeKnowledge::Known)
        return QStringLiteral("-");
    return QString::fromStdString(formatDuration(m_pFigures->totalSeconds()));
}

QString CStepDlg::feedText() const {
    const int current = m_pDoc->m_nCurrent;
    if (m_pDoc->m_dialect == Dialect::NcData || current < 0 || current >= m_pDoc->moveCount())
        return QStringLiteral("送り -");
    const PathMove& move = m_pDoc->m_path.moves[static_cast<size_t>(current)];
    if (move.kind == MoveKind::Rapid)
        return QStringLiteral("早送り");
    const std::optional<double> rate = feedRate(move, moveLength(move));
    if (!rate)
        return QStringLiteral("送り -");
    return QStringLiteral("送り %1 mm/min").arg(QString::fromStdString(formatNumber(*rate)));
}

void CStepDlg::OnTempClear() {
    apply(m_step.tempClear());
    showButtons();
}

void CStepDlg::OnRedrawAll() {
    apply(m_step.redrawAll());
    showButtons();
}

void CStepDlg::OnRedrawCurrent() {
    apply(m_step.redrawCurrent());
}

void CStepDlg::OnNext() {
    apply(m_step.next());
    showButtons();
}

void CStepDlg::OnBack() {
    apply(m_step.back());
    showButtons();
}

void CStepDlg::OnAutoStepView() {
    CAutoStepDlg settings(this);
    if (settings.exec() != QDialog::Accepted)
        return;
    const std::optional<StepEffect> first =
        m_step.startRun(static_cast<StepDirection>(settings.m_nDirection));
    if (!first) {
        showMessage(this, Res::kStrLimitReached);
        return;
    }
    showButtons();
    apply(*first);
    m_timer.start(static_cast<int>(settings.m_nInterval) * kTenthSecondMs);
}

void CStepDlg::OnTimer() {
    const StepEffect effect = m_step.tick();
    if (effect.runEnded) {
        m_timer.stop();
        showButtons();
    }
    apply(effect);
}

void CStepDlg::OnAutoStepStop() {
    StopAutoStep();
}

void CStepDlg::StopAutoStep() {
    m_timer.stop();
    m_step.endRun();
    showButtons();
}

void CStepDlg::reject() {
    m_timer.stop();
    QDialog::reject();
}
