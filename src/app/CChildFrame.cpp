#include "app/CChildFrame.h"

#include "view/CTarvikView.h"

#include <QCloseEvent>
#include <QCoreApplication>

CChildFrame::CChildFrame(ProgramDocument& doc, CTarvikView* view, std::function<void()> onClose)
    : m_doc(doc), m_pView(view), m_onClose(std::move(onClose)) {
    setWidget(view);
    setWindowIcon(QIcon(QStringLiteral(":/icons/dovrelin.svg")));
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    // Closing the document deletes this frame: do that once the event has
    // returned, from outside the frame.
    event->ignore();
    QMetaObject::invokeMethod(QCoreApplication::instance(), m_onClose, Qt::QueuedConnection);
}
