#pragma once

#include "model/CTarvikDoc.h"

#include <QString>

class CChildFrame;
class CTarvikApp;
class QAction;

// One open program as the application sees it: the core document with its
// lines and records, its title, its child frame and its G-code list window.
// Owned by the document manager; used on the user-interface thread.
class ProgramDocument {
public:
    explicit ProgramDocument(CTarvikApp& app);
    ProgramDocument(const ProgramDocument&) = delete;
    ProgramDocument& operator=(const ProgramDocument&) = delete;
    ~ProgramDocument();

    // The viewer never makes an empty program.
    static bool OnNewDocument() { return false; }
    // Reads the file (an empty file is not read) and, when that worked,
    // creates the list window. False, with the system's reason, on failure.
    bool OnOpenDocument(const QString& path, QString* reason = nullptr);
    // Programs are only read: nothing is ever written.
    bool OnSaveDocument(const QString& path);
    // Titles the document and its list window ("Gｺｰﾄﾞ  - [%s]").
    void SetTitle(const QString& title);
    // Destroys the list window and the child frame; the manager then deletes
    // this object.
    void OnCloseDocument();

    // Command 32774: creates the list window afresh or brings it forward.
    void OnViewGCodeList();
    void OnUpdateViewGCodeList(QAction* action) const;
    // Command 32781: the serial send on this program.
    void OnFileSerialSend();

    CTarvikDoc& doc() { return m_doc; }
    const QString& title() const { return m_strTitle; }
    const QString& path() const { return m_strPath; }
    CChildFrame* frame() const { return m_pFrame; }
    void setFrame(CChildFrame* frame) { m_pFrame = frame; }

private:
    void createGCodeList();
    QString gcodeListCaption() const;

    CTarvikApp& m_app;
    CTarvikDoc m_doc;
    QString m_strTitle;
    QString m_strPath;
    CChildFrame* m_pFrame = nullptr; // owned by the main frame's window area
};
