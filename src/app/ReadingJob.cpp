#include "app/ReadingJob.h"

#include "view/ProgramPicture.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <system_error>

ReadingJob::ReadingJob(const ProgramRequest& file, ReadOptions options, Reader reader,
                       const Projector& projector, unsigned batch)
    : m_file(file), m_options(std::move(options)), m_reader(std::move(reader)),
      m_projector(projector), m_batch(batch) {
    m_options.dialect = file.dialect;
    m_options.gcodeDialect = file.gcodeDialect;
    m_options.machine = file.machine;
    m_options.progress = this;
}

ReadingJob::~ReadingJob() {
    cancel();
    if (m_thread.joinable())
        m_thread.join();
}

void ReadingJob::drawFirstPicture(const DrawingPalette& palette, QSize client, bool fitted) {
    m_pPalette = &palette;
    m_bFitted = fitted;
    setViewClient(client);
}

void ReadingJob::setViewClient(QSize client) {
    const std::lock_guard lock(m_clientMutex);
    m_client = client;
}

void ReadingJob::start() {
    try {
        m_thread = std::thread([this] { run(); });
    } catch (const std::system_error& error) {
        m_reason = QString::fromLocal8Bit(error.code().message());
        QMetaObject::invokeMethod(this, &ReadingJob::end, Qt::QueuedConnection);
    }
}

void ReadingJob::cancel() {
    m_stop.request_stop();
}

bool ReadingJob::proceed(size_t bytesDone, size_t bytesTotal) {
    m_permille.store(bytesTotal ? static_cast<int>(bytesDone * 1000 / bytesTotal) : 1000,
                     std::memory_order_relaxed);
    return !isCanceled();
}

void ReadingJob::run() {
    std::string why;
    try {
        ReadOptions options = m_options;
        options.keepProgrammed = true;
        options.tools = &m_tools;
        m_doc = m_reader(QFile::encodeName(m_file.path).toStdString(), m_projector, &why, options);
        if (m_doc && (!m_prepared.arcs.build(m_doc->m_moves, m_projector, m_stop.get_token()) ||
                      !drawPicture()))
            m_doc.reset(); // canceled: nothing opens
    } catch (const std::bad_alloc&) {
        m_doc.reset();
        why = std::strerror(ENOMEM);
    } catch (const std::system_error& error) {
        m_doc.reset();
        why = error.code().message();
    }
    if (!m_doc)
        m_reason = QString::fromLocal8Bit(why);
    QMetaObject::invokeMethod(this, &ReadingJob::end, Qt::QueuedConnection);
}

bool ReadingJob::drawPicture() {
    QSize client;
    {
        const std::lock_guard lock(m_clientMutex);
        client = m_client;
    }
    if (!m_pPalette || client.isEmpty())
        return true; // no picture asked for
    if (m_doc->m_bTurning)
        return true; // the first picture is the axonometric one: a lathe's opens in another view
    ProgramPicture program(*m_doc, m_projector, *m_pPalette);
    program.adoptPrepared(takePrepared());
    CTarvikView::DrawnPicture picture{CTarvikView::firstCanvas(program, client, m_bFitted),
                                      CTarvikView::firstState(*m_doc)};
    const bool drawn = program.drawPicture(picture.canvas, picture.state, m_stop.get_token());
    m_prepared = program.takePrepared();
    if (drawn)
        m_picture = std::move(picture);
    return drawn;
}

void ReadingJob::end() {
    if (m_thread.joinable())
        m_thread.join();
    m_ended = true;
    emit finished();
}
