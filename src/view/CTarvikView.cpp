#include "view/CTarvikView.h"

#include "model/CTarvikDoc.h"
#include "step/CGCodeListWnd.h"
#include "step/CStepDlg.h"

#include <QAction>
#include <QPainter>
#include <QScrollBar>

CTarvikView::CTarvikView(CTarvikDoc& doc, const Projector& projector, const DrawingPalette& palette,
                         QWidget* parent)
    : QWidget(parent), m_doc(doc), m_projector(projector), m_palette(palette),
      m_renderer(doc, projector, palette), m_pHBar(new QScrollBar(Qt::Horizontal, this)),
      m_pVBar(new QScrollBar(Qt::Vertical, this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    m_canvas.setWindowExt(m_sizeExtent.width(), m_sizeExtent.height());
    m_canvas.setViewportOrg(m_ptOrigin.x(), m_ptOrigin.y());
    layoutBars();
}

void CTarvikView::DrawMove(ViewCanvas& dc, const MoveRecord& rec) {
    m_renderer.drawMove(dc, rec);
}

void CTarvikView::showCanvas() {
    update();
}

void CTarvikView::invalidateAll() {
    m_canvas.clear();
    OnDraw(m_canvas);
    update();
}

void CTarvikView::OnDraw(ViewCanvas& dc) {
    m_renderer.drawPicture(dc, {m_doc.m_nCurrent, m_bShowMaxRect, m_bShowWorkpiece, m_ptWorkpiece});
}

QSize CTarvikView::clientSize() const {
    return {width() - m_pVBar->sizeHint().width(), height() - m_pHBar->sizeHint().height()};
}

void CTarvikView::layoutBars() {
    const QSize client = clientSize();
    m_pHBar->setGeometry(0, client.height(), std::max(0, client.width()),
                         m_pHBar->sizeHint().height());
    m_pVBar->setGeometry(client.width(), 0, m_pVBar->sizeHint().width(),
                         std::max(0, client.height()));
}

void CTarvikView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_canvas.image());
}

void CTarvikView::resizeEvent(QResizeEvent*) {
    layoutBars();
    const QSize client = clientSize();
    // A minimised or collapsed view keeps its mapping and picture.
    if (client.width() <= 0 || client.height() <= 0)
        return;
    m_canvas.resize(client.width(), client.height());
    m_canvas.setViewportOrg(m_ptOrigin.x(), m_ptOrigin.y());
    invalidateAll();
}

void CTarvikView::OnViewStep() {
    CStepDlg dlg(this);
    dlg.exec();
}

void CTarvikView::OnViewRedrawAll() {
    m_doc.m_nCurrent = m_doc.moveCount() - 1;
    invalidateAll();
    selectGCodeLine(m_doc, -1);
}

void CTarvikView::OnViewRedrawCurrent() {
    invalidateAll();
    selectGCodeLine(m_doc, m_doc.m_nCurrent);
}

void CTarvikView::OnViewRestore() {}

void CTarvikView::OnViewMaxRect() {
    m_bShowMaxRect = !m_bShowMaxRect;
    invalidateAll();
}

void CTarvikView::OnUpdateViewMaxRect(QAction* action) {
    action->setCheckable(true);
    action->setChecked(m_bShowMaxRect);
}

void CTarvikView::OnViewWorkpiece() {}
