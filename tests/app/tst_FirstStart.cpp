#include "AppFixture.h"

#include "app/DocumentManager.h"
#include "res/ResourceIds.h"
#include "step/CGCodeListWnd.h"
#include "view/CTarvikView.h"

#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>

// The very first start of a user: nothing stored, the real per-user store.
// A process of its own, since Qt fixes the store's folder on first use.
class tst_FirstStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startsWithDefaultsAndStoresWhereExpected();
    void storedFitOnOpenOffIsKept();

private:
    QTemporaryDir m_config;
};

void tst_FirstStart::initTestCase() {
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void tst_FirstStart::startsWithDefaultsAndStoresWhereExpected() {
    auto app = std::make_unique<CTarvikApp>();
    QVERIFY(app->InitInstance({}));
    CMainFrame* main = app->mainFrame();
    QVERIFY(QTest::qWaitForWindowExposed(main));

    QCOMPARE(app->ports().m_nPort, 0);
    for (const QByteArray& record : app->ports().m_dcbPort)
        QVERIFY(record.isEmpty());
    QVERIFY(!main->isMaximized());
    QVERIFY(!main->isMinimized());
    QVERIFY(app->docManager().documents().empty());
    QVERIFY(main->action(Res::kCmdViewFitOnOpen)->isChecked());
    QVERIFY(main->mdiArea()->subWindowList().isEmpty());
    QStringList menus;
    for (QMenu* menu : AppFixture::shownMenus(main))
        menus << menu->title();
    QCOMPARE(menus, (QStringList{"ﾌｧｲﾙ(&F)", "表示(&V)", "ﾍﾙﾌﾟ(&H)"}));

    // Room for the list window beside the main window on the screen.
    const QRect frame = main->frameGeometry();
    const QRect area = main->screen()->availableGeometry();
    QCOMPARE(area.size(), QSize(1280, 800));
    QVERIFY(area.contains(frame));
    QVERIFY(frame.width() >= area.width() / 2);
    QVERIFY(frame.x() + frame.width() + CGCodeListWnd::preferredWidth() <= area.right() + 1);
    main->close();
    app.reset();
    QSettings stored(m_config.filePath(QStringLiteral("Ostrame/Dovrelin.ini")),
                     QSettings::IniFormat);
    QCOMPARE(stored.value("Window/Iconic").toInt(), 1);
    QCOMPARE(stored.value("Window/Left").toInt(), frame.x());
    QCOMPARE(stored.value("Window/Width").toInt(), frame.width());
    QVERIFY(!stored.value("Window/BarState").toByteArray().isEmpty());
}

// A 0 the user stored stays 0: the programs open at the first mapping.
// The placement is the one the first start stored.
void tst_FirstStart::storedFitOnOpenOffIsKept() {
    const QString ini = m_config.filePath(QStringLiteral("Ostrame/Dovrelin.ini"));
    QSettings(ini, QSettings::IniFormat).setValue("Settings/FitOnOpen", 0);
    QFile program(m_config.filePath(QStringLiteral("far.ncd")));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write("N0001G0X500.Y200.\nN0002G1X560.\n");
    program.close();
    auto app = std::make_unique<CTarvikApp>();
    QVERIFY(app->InitInstance(ProgramRequest::byName(QStringList{program.fileName()})));
    QVERIFY(AppFixture::readingsEnd(*app));
    QVERIFY(!app->mainFrame()->action(Res::kCmdViewFitOnOpen)->isChecked());
    // At the first start's placement the list window covers nothing of the
    // main window.
    const QRect main = app->mainFrame()->frameGeometry();
    const QRect list = app->mainFrame()->activeDocument()->gcodeList()->frameGeometry();
    QVERIFY(!main.intersects(list));
    QVERIFY(app->mainFrame()->screen()->availableGeometry().contains(list));
    QCOMPARE(app->mainFrame()->activeView()->extent(), QSizeF(CTarvikView::kExtent));
    app->mainFrame()->close();
    app.reset();
    QCOMPARE(QSettings(ini, QSettings::IniFormat).value("Settings/FitOnOpen"), QVariant(0));
}

QTEST_MAIN(tst_FirstStart)
#include "tst_FirstStart.moc"
