// CONTRACT STUB: replaced by the shell work.
#include "step/CGCodeListWnd.h"

#include "model/CTarvikDoc.h"

CGCodeListWnd::CGCodeListWnd(CTarvikDoc& doc) : m_doc(doc) {}

void CGCodeListWnd::selectLine(int) {}

bool IsGCodeListOpen(const CTarvikDoc& doc)
{
    return doc.m_pGCodeList != nullptr;
}

void selectGCodeLine(const CTarvikDoc& doc, int k)
{
    if (IsGCodeListOpen(doc))
        doc.m_pGCodeList->selectLine(k);
}
