// CONTRACT STUB: replaced by the view work.
#include "view/CTarvikView.h"

#include "step/CStepDlg.h"

#include <QAction>

CTarvikView::CTarvikView(CTarvikDoc& doc, const Projector& projector,
                         const DrawingPalette& palette, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_projector(projector), m_palette(palette)
{
}

void CTarvikView::DrawMove(ViewCanvas&, const MoveRecord&) {}
void CTarvikView::showCanvas() { update(); }
void CTarvikView::invalidateAll() { update(); }
void CTarvikView::OnViewStep()
{
    CStepDlg dlg(this);
    dlg.exec();
}
void CTarvikView::OnViewRedrawAll() {}
void CTarvikView::OnViewRedrawCurrent() {}
void CTarvikView::OnViewRestore() {}
void CTarvikView::OnViewMaxRect() {}
void CTarvikView::OnUpdateViewMaxRect(QAction*) {}
void CTarvikView::OnViewWorkpiece() {}
