#pragma once

#include "geometry/Projector.h"

#include <QByteArray>
#include <QObject>
#include <QSettings>
#include <QStringList>

#include <array>
#include <memory>

class CDocManager;
class CMainFrame;
class InstanceChannel;

// The application object: the one projection, the serial port choice and
// records, the settings, the document manager and the main frame. There is
// one at a time, reached through theApp(); QApplication runs the event loop.
class CTarvikApp : public QObject {
    Q_OBJECT
public:
    // settings: the store to use; by default the user's Ostrame/Dovrelin.ini.
    explicit CTarvikApp(std::unique_ptr<QSettings> settings = nullptr);
    ~CTarvikApp() override;

    // Start-up: builds and shows the main window, opens the files named on
    // the command line, loads the port settings and starts listening for
    // later starts. False when a named file cannot be opened (after its
    // message): the program then ends without showing its window.
    bool InitInstance(const QStringList& files);
    void OnAppAbout();

    QSettings& settings() const { return *m_pSettings; }
    CDocManager& docManager() const { return *m_pDocManager; }
    CMainFrame* mainFrame() const { return m_pMainFrame.get(); }

    // Reads "Settings"/"COM" (outside 0 to 3: COM1) and the four port records
    // as stored; an absent record reads as empty, which the serial send
    // treats as never configured.
    void loadPortSettings();

    std::unique_ptr<Projector> m_pProjector;
    int m_nPort = 0;
    std::array<QByteArray, 4> m_dcbPort;

private:
    void placeStartUpLists();
    void openHandedFiles(const QStringList& files);

    std::unique_ptr<QSettings> m_pSettings;
    std::unique_ptr<CDocManager> m_pDocManager;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    InstanceChannel* m_pChannel = nullptr;
};

// The running application object.
CTarvikApp& theApp();
