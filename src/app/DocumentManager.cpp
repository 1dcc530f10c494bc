#include "app/DocumentManager.h"

#include "app/CChildFrame.h"
#include "app/ProgramFileDialog.h"
#include "app/ProgramSaveDialog.h"
#include "app/ReaderChoice.h"
#include "app/ReceivedProgram.h"
#include "app/ReadingSettings.h"
#include "app/SettingsFlag.h"
#include "app/ToolTableSettings.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "serial/SerialReceive.h"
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
    ReadOptions options;
    options.blockDelete = blockDelete();
    ReadingSettings::load(m_settings).applyTo(options);
    auto job = std::make_unique<ReadingJob>(absolute, std::move(options), m_reader,
                                            m_services.projector, batch);
    ReadingJob* started = job.get();
    started->setTools(ToolTableSettings::load(m_settings));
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
    if (doc) {
        ProgramPicture::Prepared prepared = job.takePrepared();
        program = openWithFrame(std::move(doc), job.file(), std::move(prepared), job.takePicture(),
                                reason);
    }
    if (!program) {
        reportFailedOpen(job.path(), reason);
        return;
    }
    const QString title = QFileInfo(program->path()).fileName();
    addProgram(std::move(program), title);
}

void DocumentManager::addProgram(std::unique_ptr<LoadedProgram> program, const QString& title) {
    LoadedProgram* opened = program.get();
    m_docs.push_back(std::move(program));
    CChildFrame* frame = opened->frame();
    connect(
        frame, &CChildFrame::closeRequested, this,
        [this, closing = QPointer<LoadedProgram>(opened)] {
            if (closing)
                closeIfAllowed(closing);
        },
        Qt::QueuedConnection);
    opened->SetTitle(title);
    if (!opened->isUnsaved()) {
        m_recentFiles.add(opened->file());
        m_recentFiles.save(m_settings);
    }
    emit documentsChanged();
}

std::unique_ptr<LoadedProgram>
DocumentManager::openWithFrame(std::unique_ptr<CTarvikDoc> doc, const ProgramRequest& file,
                               ProgramPicture::Prepared prepared,
                               std::optional<CTarvikView::DrawnPicture> picture, QString& reason) {
    try {
        std::unique_ptr<LoadedProgram> program =
            LoadedProgram::open(std::move(doc), file, m_services);
        CChildFrame* frame = program->createFrame(std::move(prepared));
        if (picture)
            frame->view()->adoptPicture(std::move(*picture));
        frame->view()->setShowToolCentre(SettingsFlag::load(m_settings, Res::kStrShowToolCentre));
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

void DocumentManager::OnFileSerialReceive() {
    if (const std::optional<std::string> bytes =
            ::OnFileSerialReceive(m_services.ports, m_services.mainWindow);
        bytes && !bytes->empty())
        openReceived(*bytes, QTime::currentTime());
}

bool DocumentManager::openReceived(std::string_view bytes, const QTime& received) {
    return openBytes(bytes, ReceivedProgram::title(received),
                     {QString(), ReceivedProgram::dialectOf(bytes)});
}

bool DocumentManager::openBytes(std::string_view bytes, const QString& title,
                                const ProgramRequest& reader) {
    QString reason;
    std::unique_ptr<LoadedProgram> program;
    try {
        ReadOptions options;
        options.dialect = reader.dialect;
        options.blockDelete = blockDelete();
        ReadingSettings::load(m_settings).applyTo(options);
        options.gcodeDialect = reader.gcodeDialect;
        std::unique_ptr<CTarvikDoc> doc =
            CTarvikDoc::fromBytes(bytes, m_services.projector, options);
        program = openWithFrame(std::move(doc), reader, {}, std::nullopt, reason);
    } catch (const std::bad_alloc&) {
        reason = QString::fromLocal8Bit(std::strerror(ENOMEM));
    }
    if (!program) {
        showMessageText(m_services.mainWindow,
                        loadString(Res::kStrOpenFailed) + QLatin1Char('\n') + reason);
        return false;
    }
    addProgram(std::move(program), title);
    return true;
}

bool DocumentManager::save(LoadedProgram* program) {
    return program && program->isUnsaved() && saveAs(program);
}

bool DocumentManager::saveAs(LoadedProgram* program) {
    if (!program)
        return false;
    ProgramSaveDialog dialog(program->file(), m_services.mainWindow);
    if (dialog.exec() != QDialog::Accepted || dialog.chosenPath().isEmpty())
        return false;
    QString reason;
    if (!program->OnSaveDocument(dialog.chosenPath(), &reason)) {
        showMessageText(m_services.mainWindow,
                        loadString(Res::kStrSaveFailed) + QLatin1Char('\n') + reason);
        return false;
    }
    program->SetTitle(QFileInfo(program->path()).fileName());
    m_recentFiles.add(program->file());
    m_recentFiles.save(m_settings);
    emit documentsChanged();
    return true;
}

bool DocumentManager::queryClose(LoadedProgram* program) {
    if (!program || !program->isUnsaved())
        return true;
    const QString question = loadString(Res::kStrAskToSave).arg(program->title());
    switch (askQuestion(m_services.mainWindow, question,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return saveAs(program);
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

bool DocumentManager::queryCloseAll() {
    // A question's event loop may close programs: go by a copy.
    std::vector<QPointer<LoadedProgram>> open;
    for (const auto& program : m_docs)
        open.emplace_back(program.get());
    for (const QPointer<LoadedProgram>& program : open) {
        if (program && !queryClose(program))
            return false;
    }
    return true;
}

void DocumentManager::closeIfAllowed(LoadedProgram* program) {
    const QPointer<LoadedProgram> closing(program);
    if (queryClose(program) && closing)
        closeDocument(closing);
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
    // A received program has no file to read again.
    if (program && program->doc().m_dialect != Dialect::NcData && !program->isUnsaved())
        readAgain(program, program->file());
}

void DocumentManager::readAs(LoadedProgram* program, const ReaderChoice& reader) {
    if (!program || &readerThatRead(program->doc()) == &reader)
        return;
    if (program->isUnsaved()) {
        // A received program has no file: its bytes are read again, still unsaved.
        const std::string bytes(program->doc().text());
        const QString title = program->title();
        closeDocument(program);
        openBytes(bytes, title, {QString(), reader.dialect, reader.gcodeDialect});
        return;
    }
    ProgramRequest file = program->file();
    file.dialect = reader.dialect; // the machine chosen stays
    file.gcodeDialect = reader.gcodeDialect;
    readAgain(program, file);
}

void DocumentManager::readAgain(LoadedProgram* program, ProgramRequest file) {
    // A document is read once: the program read again is a new one.
    closeDocument(program);
    OpenDocumentFile(file);
}

void DocumentManager::setShowToolCentre(bool shown) {
    SettingsFlag::store(m_settings, Res::kStrShowToolCentre, shown);
    for (const std::unique_ptr<LoadedProgram>& program : m_docs) {
        if (CChildFrame* frame = program->frame())
            frame->view()->setShowToolCentre(shown);
    }
}

void DocumentManager::setMachine(MachineType machine, LoadedProgram* program) {
    if (!program || program->doc().m_bTurning == (machine == MachineType::Lathe))
        return;
    ProgramRequest file = program->file();
    file.machine = machine;
    readAgain(program, file);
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
