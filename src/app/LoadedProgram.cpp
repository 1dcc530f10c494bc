#include "app/LoadedProgram.h"

#include "app/CChildFrame.h"
#include "app/MachiningInfoDialog.h"
#include "app/MachiningSettings.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "serial/SerialSend.h"
#include "step/CGCodeListWnd.h"
#include "step/CStepDlg.h"
#include "view/CTarvikView.h"
#include "widgets/MessageBox.h"

#include <new>

LoadedProgram::LoadedProgram(const Services& services) : m_services(services) {
    connect(this, &LoadedProgram::positionChanged, this,
            [this](int, int line) { selectGCodeLine(line); });
}

std::unique_ptr<LoadedProgram> LoadedProgram::open(std::unique_ptr<CTarvikDoc> doc,
                                                   const ProgramRequest& file,
                                                   const Services& services) {
    std::unique_ptr<LoadedProgram> program(new LoadedProgram(services));
    program->OnOpenDocument(std::move(doc), file);
    return program;
}

LoadedProgram::~LoadedProgram() {
    OnCloseDocument();
}

void LoadedProgram::OnOpenDocument(std::unique_ptr<CTarvikDoc> doc, const ProgramRequest& file) {
    m_doc = std::move(doc);
    m_figures.emplace(*m_doc);
    m_file = file;
    createGCodeList();
    m_doc->m_bLoaded = true;
}

bool LoadedProgram::OnSaveDocument(const QString&) {
    return false;
}

CChildFrame* LoadedProgram::createFrame(ProgramPicture::Prepared prepared) {
    auto* view = new CTarvikView(*m_doc, m_services.projector, m_services.palette);
    m_frame = new CChildFrame(*this, view);
    connect(view, &CTarvikView::positionChanged, this, &LoadedProgram::positionChanged);
    // Every arc's points take the most memory the drawing needs: have them
    // here, where a failure still closes the program cleanly.
    view->adoptPrepared(std::move(prepared));
    view->prepareArcs();
    return m_frame;
}

void LoadedProgram::SetTitle(const QString& title) {
    m_title = title;
    if (IsGCodeListOpen())
        m_pGCodeList->setWindowTitle(gcodeListCaption());
    if (m_frame)
        m_frame->setWindowTitle(title);
}

void LoadedProgram::OnCloseDocument() {
    delete m_pGCodeList;
    if (m_doc)
        m_doc->m_bLoaded = false;
    delete m_frame;
    m_frame = nullptr;
}

bool LoadedProgram::IsGCodeListOpen() const {
    // A closed window deletes itself a moment later.
    return !m_pGCodeList.isNull() && m_pGCodeList->isVisible();
}

CGCodeListWnd* LoadedProgram::gcodeList() const {
    return m_pGCodeList;
}

void LoadedProgram::selectGCodeLine(int k) {
    if (IsGCodeListOpen())
        m_pGCodeList->selectLine(k);
}

void LoadedProgram::OnViewStep() {
    if (!m_frame)
        return;
    // The step dialog shows times for standard programs only: NC data's
    // figures, which make its path again, would go unused.
    const bool timed = m_doc->m_dialect != Dialect::NcData;
    CStepDlg dlg(m_frame->view(), timed ? figuresOrNone() : nullptr);
    connect(&dlg, &CStepDlg::positionChanged, this, &LoadedProgram::positionChanged);
    dlg.exec();
}

void LoadedProgram::OnViewInfo() {
    if (!figuresOrNone()) {
        showMessage(m_services.mainWindow, Res::kStrOutOfMemory);
        return;
    }
    MachiningInfoDialog dlg(*m_figures, m_services.settings, m_services.mainWindow);
    dlg.exec();
}

// NC data's figures need the program's path made again: a program too large
// for that memory has none, and its times show as unknown.
const MachiningFigures* LoadedProgram::figuresOrNone() {
    try {
        return &m_figures->figures(MachiningSettings::load(m_services.settings));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void LoadedProgram::OnViewGCodeList() {
    if (!IsGCodeListOpen()) {
        createGCodeList();
        m_pGCodeList->setWindowTitle(gcodeListCaption());
        return;
    }
    m_pGCodeList->raise();
    m_pGCodeList->activateWindow();
}

void LoadedProgram::OnFileSerialSend() {
    ::OnFileSerialSend(*m_doc, m_title, m_services.ports, m_services.mainWindow);
}

void LoadedProgram::createGCodeList() {
    m_pGCodeList = CGCodeListWnd::create(*m_doc, m_services.mainWindow);
}

QString LoadedProgram::gcodeListCaption() const {
    return loadString(Res::kStrGCodeListCaption).replace(QStringLiteral("%s"), m_title);
}
