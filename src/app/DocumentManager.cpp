#include "app/DocumentManager.h"

#include "app/CChildFrame.h"
#include "app/ProgramFileDialog.h"
#include "app/SettingsFlag.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "view/CTarvikView.h"
#include "widgets/MessageBox.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>

#include <cerrno>
#include <cstring>
#include <system_error>

DocumentManager::DocumentManager(const LoadedProgram::Services& services, QSettings& settings,
                                 QMdiArea* area)
    : m_services(services), m_settings(settings), m_mdiArea(area) {
    m_recentFiles.load(settings);
    m_mdiArea->viewport()->installEventFilter(this);
}

DocumentManager::~DocumentManager() = default;

bool DocumentManager::OpenDocumentFile(const ProgramRequest& file) {
    return startReading(file, m_nextBatch++);
}

bool DocumentManager::OpenDocumentFile(const QString& path) {
    return OpenDocumentFile(ProgramRequest::byName(path));
}

bool DocumentManager::openDocumentFiles(const QList<ProgramRequest>& files, OnUnusable onUnusable) {
    const unsigned batch = m_nextBatch++;
    bool allUsable = true;
    for (const ProgramRequest& file : files) {
        allUsable = startReading(file, batch) && allUsable;
        if (!allUsable && onUnusable == OnUnusable::Stop)
            break;
    }
    return allUsable;
}

bool DocumentManager::startReading(const ProgramRequest& file, unsigned batch) {
    ProgramRequest absolute = file;
    absolute.path = QFileInfo(file.path).absoluteFilePath();
    if (LoadedProgram* open = findOpen(absolute)) {
        m_mdiArea->setActiveSubWindow(open->frame());
        return true;
    }
    if (findReading(absolute))
        return true;
    std::string why;
    if (!CTarvikDoc::canRead(QFile::encodeName(absolute.path).toStdString(), &why)) {
        reportFailedOpen(absolute.path, QString::fromLocal8Bit(why));
        return false;
    }
    auto job = std::make_unique<ReadingJob>(absolute, blockDelete(), m_reader, m_services.projector,
                                            batch);
    ReadingJob* started = job.get();
    // The first picture is drawn with the reading, off this thread.
    started->drawFirstPicture(m_services.palette, expectedViewClient(),
                              SettingsFlag::load(m_settings, Res::kStrFitOnOpen));
    connect(started, &ReadingJob::finished, this, &DocumentManager::openEndedReadings);
    m_readings.push_back(std::move(job));
    emit readingStarted(started);
    started->start();
    return true;
}

void DocumentManager::cancelReadings() {
    for (const auto& job : m_readings)
        job->cancel();
}

void DocumentManager::openEndedReadings() {
    std::vector<unsigned> waiting; // batches with a reading still running
    for (auto it = m_readings.begin(); it != m_readings.end();) {
        ReadingJob* job = it->get();
        if (!job->hasEnded() || std::count(waiting.begin(), waiting.end(), job->batch())) {
            waiting.push_back(job->batch());
            ++it;
            continue;
        }
        std::unique_ptr<ReadingJob> ended = std::move(*it);
        it = m_readings.erase(it);
        emit readingEnded(job);
        // A failed open's message runs an event loop: the list may change.
        openRead(*job);
        // Deleted once its finished signal has returned.
        ended.release()->deleteLater();
        it = m_readings.begin();
        waiting.clear();
    }
}

void DocumentManager::openRead(ReadingJob& job) {
    std::unique_ptr<CTarvikDoc> doc = job.takeDocument();
    if (job.isCanceled())
        return;
    QString reason = job.reason();
    std::unique_ptr<LoadedProgram> program;
    if (doc)
        program = openWithFrame(std::move(doc), job, reason);
    if (!program) {
        reportFailedOpen(job.path(), reason);
        return;
    }
    addProgram(std::move(program));
}

void DocumentManager::addProgram(std::unique_ptr<LoadedProgram> program) {
    LoadedProgram* opened = program.get();
    m_docs.push_back(std::move(program));
    CChildFrame* frame = opened->frame();
    connect(
        frame, &CChildFrame::closeRequested, this,
        [this, closing = QPointer<LoadedProgram>(opened)] {
            if (closing)
                closeDocument(closing);
        },
        Qt::QueuedConnection);
    opened->SetTitle(QFileInfo(opened->path()).fileName());
    m_recentFiles.add(opened->file());
    m_recentFiles.save(m_settings);
    emit documentsChanged();
}

std::unique_ptr<LoadedProgram> DocumentManager::openWithFrame(std::unique_ptr<CTarvikDoc> doc,
                                                              ReadingJob& job, QString& reason) {
    try {
        std::unique_ptr<LoadedProgram> program =
            LoadedProgram::open(std::move(doc), job.file(), m_services);
        CChildFrame* frame = program->createFrame(job.takePrepared());
        if (std::optional<CTarvikView::DrawnPicture> picture = job.takePicture())
            frame->view()->adoptPicture(std::move(*picture));
        // Fitted as its size comes: the picture drawn beforehand then shows.
        if (SettingsFlag::load(m_settings, Res::kStrFitOnOpen))
            frame->view()->fitWhenSized();
        m_mdiArea->addSubWindow(frame);
        frame->showMaximized();
        return program;
    } catch (const std::bad_alloc&) {
        reason = QString::fromLocal8Bit(std::strerror(ENOMEM));
    } catch (const std::system_error& error) {
        reason = QString::fromLocal8Bit(error.code().message());
    }
    return nullptr; // a failed program's windows went with it
}

QSize DocumentManager::expectedViewClient() const {
    return CTarvikView::clientSizeFor(m_mdiArea->viewport()->size());
}

bool DocumentManager::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && !m_readings.empty()) {
        const QSize client = expectedViewClient();
        for (const auto& job : m_readings)
            job->setViewClient(client);
    }
    return QObject::eventFilter(watched, event);
}

void DocumentManager::reportFailedOpen(const QString& path, const QString& reason) {
    m_recentFiles.remove(path);
    m_recentFiles.save(m_settings);
    emit documentsChanged();
    showMessageText(m_services.mainWindow,
                    loadString(Res::kStrOpenFailed) + QLatin1Char('\n') + reason);
}

void DocumentManager::OnFileOpen() {
    ProgramFileDialog dialog(m_services.mainWindow);
    dialog.showLastPlace(m_settings);
    runDialog(dialog);
}

void DocumentManager::openFromDialog(const ProgramRequest& file) {
    ProgramFileDialog dialog(m_services.mainWindow);
    dialog.preselect(file);
    runDialog(dialog);
}

void DocumentManager::runDialog(ProgramFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    dialog.keepPlace(m_settings);
    OpenDocumentFile(dialog.chosenProgram());
}

bool DocumentManager::blockDelete() const {
    return SettingsFlag::load(m_settings, Res::kStrBlockDelete);
}

void DocumentManager::setBlockDelete(bool on, LoadedProgram* program) {
    SettingsFlag::store(m_settings, Res::kStrBlockDelete, on);
    if (!program || program->doc().m_dialect != Dialect::Standard)
        return;
    // A document is read once: the program read again is a new one.
    const ProgramRequest file = program->file();
    closeDocument(program);
    OpenDocumentFile(file);
}

void DocumentManager::setMachine(MachineType machine, LoadedProgram* program) {
    if (!program || program->doc().m_bTurning == (machine == MachineType::Lathe))
        return;
    ProgramRequest file = program->file();
    file.machine = machine;
    closeDocument(program);
    OpenDocumentFile(file);
}

void DocumentManager::closeDocument(LoadedProgram* program) {
    const auto it = std::find_if(m_docs.begin(), m_docs.end(),
                                 [program](const auto& open) { return open.get() == program; });
    if (it == m_docs.end())
        return;
    std::unique_ptr<LoadedProgram> closing = std::move(*it);
    m_docs.erase(it);
    closing->OnCloseDocument();
    closing.reset();
    emit documentsChanged();
}

void DocumentManager::closeAll() {
    m_readings.clear();
    while (!m_docs.empty())
        closeDocument(m_docs.back().get());
}

LoadedProgram* DocumentManager::findOpen(const ProgramRequest& file) const {
    for (const auto& program : m_docs) {
        if (program->file() == file)
            return program.get();
    }
    return nullptr;
}

ReadingJob* DocumentManager::findReading(const ProgramRequest& file) const {
    for (const auto& job : m_readings) {
        if (job->file() == file)
            return job.get();
    }
    return nullptr;
}
