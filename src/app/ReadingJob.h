#pragma once

#include "app/ProgramRequest.h"
#include "document/CTarvikDoc.h"
#include "view/CTarvikView.h"
#include "view/ProgramPicture.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

// Reads one program file on a thread of its own, so that the window stays
// responsive, computes the points its drawing needs (and its first picture,
// when asked) there too, and hands them over on the user-interface thread.
class ReadingJob : public QObject, private ReadProgress {
    Q_OBJECT
public:
    // Reads the file at path into a new document as options say, asking
    // their progress whether to go on; null with the reason when it cannot,
    // as CTarvikDoc::read.
    using Reader = std::function<std::unique_ptr<CTarvikDoc>(
        const std::string& path, const Projector& projector, std::string* reason,
        const ReadOptions& options)>;

    // Reads file with its reader and the options of the settings (block
    // delete, subprogram folders and the like; the dialect and progress are
    // the job's own). projector outlives the job. Readings of one batch open
    // their programs in the order they were started.
    ReadingJob(const ProgramRequest& file, ReadOptions options, Reader reader,
               const Projector& projector, unsigned batch);
    // Stops the reading and waits for its thread.
    ~ReadingJob() override;

    // Before start: the job also draws the program's first picture with
    // palette (which outlives the job), for a view of the client size last
    // given when the drawing begins; fitted as the view fits it, if asked.
    void drawFirstPicture(const DrawingPalette& palette, QSize client, bool fitted);
    // The client size a new view is now expected to have.
    void setViewClient(QSize client);
    // Starts the reading; finished follows even when no thread can start.
    void start();
    // Asks the reading to stop; it then ends without a document.
    void cancel();

    const QString& path() const { return m_file.path; }
    const ProgramRequest& file() const { return m_file; }
    unsigned batch() const { return m_batch; }
    // True from finished on.
    bool hasEnded() const { return m_ended; }
    // The share of the file read so far, 0 to 1000.
    int permille() const { return m_permille.load(std::memory_order_relaxed); }
    bool isCanceled() const { return m_stop.stop_requested(); }
    // After finished: the document, or null with reason().
    std::unique_ptr<CTarvikDoc> takeDocument() { return std::move(m_doc); }
    // After finished: the points computed for the drawing.
    ProgramPicture::Prepared takePrepared() { return std::exchange(m_prepared, {}); }
    // After finished: the first picture, when asked for and drawn.
    std::optional<CTarvikView::DrawnPicture> takePicture() { return std::exchange(m_picture, {}); }
    const QString& reason() const { return m_reason; }

signals:
    void finished();

private:
    bool proceed(size_t bytesDone, size_t bytesTotal) override;
    void run();
    // False when stopped.
    bool drawPicture();
    void end();

    ProgramRequest m_file;
    ReadOptions m_options;
    Reader m_reader;
    const Projector& m_projector;
    unsigned m_batch;
    bool m_ended = false;
    std::stop_source m_stop; // requested by cancel
    std::atomic<int> m_permille{0};
    // Written by the thread; read once it has ended.
    std::unique_ptr<CTarvikDoc> m_doc;
    ProgramPicture::Prepared m_prepared;
    const DrawingPalette* m_pPalette = nullptr; // null: no picture drawn
    bool m_bFitted = false;                     // the picture drawn as the view fits it
    std::mutex m_clientMutex;
    QSize m_client; // guarded by m_clientMutex
    std::optional<CTarvikView::DrawnPicture> m_picture;
    QString m_reason;
    std::thread m_thread;
};
