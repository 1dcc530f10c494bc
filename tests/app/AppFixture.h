#pragma once

#include "app/CMainFrame.h"
#include "app/CTarvikApp.h"
#include "app/DocumentManager.h"

#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A viewer started on a settings file of its own, so that every case begins
// from the store it writes itself.
struct AppFixture {
    QTemporaryDir dir;

    QString iniPath() const { return dir.filePath(QStringLiteral("Dovrelin.ini")); }
    std::unique_ptr<QSettings> settings() const {
        return std::make_unique<QSettings>(iniPath(), QSettings::IniFormat);
    }
    QString writeProgram(const QString& name, const QByteArray& bytes) const {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(bytes);
        return file.fileName();
    }
    // Starts a viewer as the program does, and waits for the programs named
    // to be read; nullptr when start-up ended it.
    std::unique_ptr<CTarvikApp> start(const QStringList& files = {}) const {
        auto app = std::make_unique<CTarvikApp>(settings());
        if (!app->InitInstance(ProgramRequest::byName(files)))
            return nullptr;
        if (!app->mainFrame()->isMinimized() && !QTest::qWaitForWindowExposed(app->mainFrame()))
            return nullptr;
        if (!readingsEnd(*app))
            return nullptr;
        // The offscreen platform activates the list windows that open
        // after the main window, though they show without activating.
        if (!app->mainFrame()->isMinimized()) {
            app->mainFrame()->activateWindow();
            if (!QTest::qWaitForWindowActive(app->mainFrame()))
                return nullptr;
        }
        return app;
    }
    // Opens path as the user does and waits for its reading to end; the
    // program then open from it, or null.
    static LoadedProgram* open(CTarvikApp& app, const QString& path) {
        return open(app, ProgramRequest::byName(path));
    }
    // The same with the reader given.
    static LoadedProgram* open(CTarvikApp& app, const ProgramRequest& file) {
        if (!app.docManager().OpenDocumentFile(file) || !readingsEnd(app))
            return nullptr;
        ProgramRequest absolute = file;
        absolute.path = QFileInfo(file.path).absoluteFilePath();
        return app.docManager().findOpen(absolute);
    }
    // Waits until no program is being read.
    static bool readingsEnd(CTarvikApp& app) {
        return QTest::qWaitFor([&app] { return app.docManager().readings().empty(); }, 20000);
    }
    // The popups of the menu bar now shown, each refreshed as when it opens.
    static QList<QMenu*> shownMenus(CMainFrame* main) {
        QList<QMenu*> menus;
        for (QAction* popup : main->menuBar()->actions()) {
            if (popup->isVisible()) {
                emit popup->menu()->aboutToShow();
                menus << popup->menu();
            }
        }
        return menus;
    }
    // Ends a viewer as the user does: closing its main window.
    static void quit(std::unique_ptr<CTarvikApp>& app) {
        app->mainFrame()->close();
        app.reset();
    }
};
