#pragma once

#include "app/RecentFileList.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class CTarvikApp;
class ProgramDocument;

// Opens and closes programs: one document, one child frame with its view and
// one list window per open file, the File Open dialog and the recent-file list.
class CDocManager : public QObject {
    Q_OBJECT
public:
    explicit CDocManager(CTarvikApp& app);
    ~CDocManager() override;

    // Opens path in a new maximised child frame, or brings forward the frame
    // that already shows it. On failure shows the failed-open message and
    // returns nullptr, leaving no window behind.
    ProgramDocument* OpenDocumentFile(const QString& path);
    // The file dialog ("NC Data (*.ncd)"), then the chosen file.
    void OnFileOpen();
    // Closes doc (frame, list window) and deletes it.
    void closeDocument(ProgramDocument* doc);
    void closeAll();

    const std::vector<std::unique_ptr<ProgramDocument>>& documents() const { return m_docs; }
    RecentFileList& recentFiles() { return m_recentFiles; }

signals:
    void documentsChanged();

private:
    ProgramDocument* findOpen(const QString& path) const;
    void addFrame(ProgramDocument& doc);

    CTarvikApp& m_app;
    std::vector<std::unique_ptr<ProgramDocument>> m_docs;
    RecentFileList m_recentFiles;
};
