#pragma once

#include "app/LoadedProgram.h"
#include "app/ReadingJob.h"
#include "app/RecentFileList.h"

#include <QObject>
#include <QString>
#include <QTime>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class ProgramFileDialog;
class QMdiArea;
class QSettings;
struct ReaderChoice;

// Opens and closes programs: one loaded program, one child frame with its
// view and one list window per open file, the File Open dialog and the
// recent-file list. Programs are read in the background, one reading per
// file; a program's windows appear once its reading has ended.
class DocumentManager : public QObject {
    Q_OBJECT
public:
    // settings keeps the recent-file list, area takes the child frames; they
    // and the services outlive the manager.
    DocumentManager(const LoadedProgram::Services& services, QSettings& settings, QMdiArea* area);
    ~DocumentManager() override;

    // Starts reading the file with its reader, to open it in a new maximised
    // child frame, or brings forward the frame that already shows it read
    // that way; a file being read so is left to its reading. False, after
    // the failed-open message with the reason, when the file cannot be
    // opened at all. A reading that fails later (the file cannot be read, or
    // there is not memory enough to hold or draw it) shows the message then
    // and leaves no window behind.
    bool OpenDocumentFile(const ProgramRequest& file);
    // The same with the reader the file's name asks for (dropped files).
    bool OpenDocumentFile(const QString& path);
    enum class OnUnusable { Stop, GoOn };
    // Opens the files as OpenDocumentFile, their programs in this order
    // whichever reading ends first. False when one cannot be opened at all;
    // the ones after it are left alone on Stop.
    bool openDocumentFiles(const QList<ProgramRequest>& files, OnUnusable onUnusable);
    // The file dialog opened on file with its reader's filter, then the
    // chosen file ("閉じて開く").
    void openFromDialog(const ProgramRequest& file);
    // Turns ﾌﾞﾛｯｸﾃﾞﾘｰﾄ on or off for the programs read from now on, and
    // reads program again when it is a standard one: it closes, and the new
    // program read from its file takes its place when the reading ends.
    void setBlockDelete(bool on, LoadedProgram* program);
    // Reads program again with another reader, as setBlockDelete does; the
    // recent-file list then remembers the file with that reader.
    void readAs(LoadedProgram* program, const ReaderChoice& reader);
    // Reads the program again as the machine's (remembered with the file).
    void setMachine(MachineType machine, LoadedProgram* program);
    bool blockDelete() const;
    // Every program's view draws the tool's centre, or the programmed path
    // alone; kept in the settings.
    void setShowToolCentre(bool shown);
    // Stops every reading; none of them opens anything.
    void cancelReadings();
    // Closes the program (frame, list window) and deletes it.
    void closeDocument(LoadedProgram* program);
    void closeAll();
    // Whether program may close: a program never saved asks whether to
    // save it first ("はい" saves it, "ｷｬﾝｾﾙ" or a save not made keeps it open).
    bool queryClose(LoadedProgram* program);
    // The same for every open program, before the viewer ends.
    bool queryCloseAll();
    // Closes program as the user asks: after queryClose.
    void closeIfAllowed(LoadedProgram* program);

    // Opens a program received over the serial line in a window of its own,
    // titled "受信 HH:MM:SS", unsaved; false after the message when there is
    // not memory enough for it.
    bool openReceived(std::string_view bytes, const QTime& received);
    // Opens a program without a file from its bytes, titled title, read as
    // reader says (its path empty).
    bool openBytes(std::string_view bytes, const QString& title, const ProgramRequest& reader);
    // "名前を付けて保存": writes program's bytes to the file the user names;
    // the program keeps its window, now titled by the file's name, and the
    // recent-file list gains it. False when cancelled or the file could not
    // be written (after the message).
    bool saveAs(LoadedProgram* program);
    // "上書き保存": a program never saved is saved as above; a program read
    // from a file is never changed, so it has nothing to write.
    bool save(LoadedProgram* program);

    const std::vector<std::unique_ptr<LoadedProgram>>& documents() const { return m_docs; }
    const std::vector<std::unique_ptr<ReadingJob>>& readings() const { return m_readings; }
    // The open program read from the file with its reader, or null.
    LoadedProgram* findOpen(const ProgramRequest& file) const;
    RecentFileList& recentFiles() { return m_recentFiles; }
    // The reader of every later opening.
    void setReader(ReadingJob::Reader reader) { m_reader = std::move(reader); }

public slots:
    // The file dialog ("NC Data (*.ncd)" first), then the chosen file.
    void OnFileOpen();
    // "ｼﾘｱﾙ受信": the port dialog, the receive dialog, then the program received.
    void OnFileSerialReceive();

signals:
    void documentsChanged();
    void readingStarted(ReadingJob* job);
    // A reading ended: opened, failed or cancelled; the job goes after this.
    void readingEnded(ReadingJob* job);

private:
    ReadingJob* findReading(const ProgramRequest& file) const;
    // Closes program and reads file in its place; file is a copy, as the
    // program's own goes with it.
    void readAgain(LoadedProgram* program, ProgramRequest file);
    bool startReading(const ProgramRequest& file, unsigned batch);
    void runDialog(ProgramFileDialog& dialog);
    // Opens the programs of the readings that ended and follow no reading
    // of their batch still running.
    void openEndedReadings();
    void openRead(ReadingJob& job);
    // Keeps program open under title; one with a file joins the recent list.
    void addProgram(std::unique_ptr<LoadedProgram> program, const QString& title);
    // Builds the program read and its frame, drawn with what was prepared
    // for it; null, with the reason, when there is not memory enough.
    std::unique_ptr<LoadedProgram> openWithFrame(std::unique_ptr<CTarvikDoc> doc,
                                                 const ProgramRequest& file,
                                                 ProgramPicture::Prepared prepared,
                                                 std::optional<CTarvikView::DrawnPicture> picture,
                                                 QString& reason);
    // The client size of a program's view in a maximised frame, as a new
    // one would have it now.
    QSize expectedViewClient() const;
    // Keeps the readings' expected view size with the window area's.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reportFailedOpen(const QString& path, const QString& reason);

    LoadedProgram::Services m_services;
    QSettings& m_settings;
    QMdiArea* m_mdiArea;
    std::vector<std::unique_ptr<LoadedProgram>> m_docs;
    std::vector<std::unique_ptr<ReadingJob>> m_readings;
    ReadingJob::Reader m_reader = CTarvikDoc::read;
    unsigned m_nextBatch = 0;
    RecentFileList m_recentFiles;
};
