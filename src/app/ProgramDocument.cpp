#include "app/ProgramDocument.h"

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CTarvikApp.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "serial/SerialSend.h"
#include "step/CGCodeListWnd.h"

#include <QAction>
#include <QFile>

ProgramDocument::ProgramDocument(CTarvikApp& app) : m_app(app) {}

ProgramDocument::~ProgramDocument() {
    OnCloseDocument();
}

bool ProgramDocument::OnOpenDocument(const QString& path, QString* reason) {
    std::string why;
    if (!m_doc.readFile(QFile::encodeName(path).toStdString(), *m_app.m_pProjector, &why)) {
        if (reason)
            *reason = QString::fromLocal8Bit(why);
        return false;
    }
    m_strPath = path;
    createGCodeList();
    m_doc.m_bLoaded = true;
    return true;
}

bool ProgramDocument::OnSaveDocument(const QString&) {
    return false;
}

void ProgramDocument::SetTitle(const QString& title) {
    m_strTitle = title;
    if (IsGCodeListOpen(m_doc))
        m_doc.m_pGCodeList->setWindowTitle(gcodeListCaption());
    if (m_pFrame)
        m_pFrame->setWindowTitle(title);
}

void ProgramDocument::OnCloseDocument() {
    delete m_doc.m_pGCodeList; // clears the pointer itself
    m_doc.m_bLoaded = false;
    delete m_pFrame;
    m_pFrame = nullptr;
}

void ProgramDocument::OnViewGCodeList() {
    if (!IsGCodeListOpen(m_doc)) {
        createGCodeList();
        m_doc.m_pGCodeList->setWindowTitle(gcodeListCaption());
        return;
    }
    m_doc.m_pGCodeList->raise();
    m_doc.m_pGCodeList->activateWindow();
}

void ProgramDocument::OnUpdateViewGCodeList(QAction* action) const {
    action->setEnabled(m_doc.m_bLoaded);
}

void ProgramDocument::OnFileSerialSend() {
    ::OnFileSerialSend(m_doc, m_strTitle, m_app.m_nPort, m_app.m_dcbPort, m_app.settings(),
                       m_app.mainFrame());
}

void ProgramDocument::createGCodeList() {
    CGCodeListWnd::create(m_doc, m_app.mainFrame());
}

QString ProgramDocument::gcodeListCaption() const {
    return loadString(Res::kStrGCodeListCaption).replace(QStringLiteral("%s"), m_strTitle);
}
