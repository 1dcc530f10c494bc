#include "StepFixture.h"

#include "document/ProgramFigures.h"
#include "res/ResourceIds.h"
#include "step/CAutoStepDlg.h"
#include "step/CGCodeListWnd.h"
#include "step/CStepDlg.h"
#include "support/MessageBoxWatcher.h"
#include "widgets/DialogTemplate.h"
#include "widgets/GroupFrame.h"
#include "widgets/UpDownControl.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

// Records: 0 move, 1 none, 2 move, 3 move, 4 none.
const QByteArray kMixed = "N0001G0X5.Y5.\nN0002M03\nN0003G1X10.\nN0004G1Y10.\nN0005M30\n";

QByteArray example(const char* name) {
    QFile file(QStringLiteral(DOVRELIN_EXAMPLES "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QPushButton* button(const QWidget* dlg, int id) {
    return findControl<QPushButton>(dlg, id);
}

// Buttons 1001, 1002, 1003, 1004, 1005, 1007, 1012: upper case usable.
QString buttonText(const QWidget* dlg) {
    QString s;
    const std::pair<int, char> ids[] = {{1001, 'T'}, {1002, 'A'}, {1003, 'N'}, {1004, 'B'},
                                        {1005, 'R'}, {1007, 'V'}, {1012, 'S'}};
    for (const auto& [id, letter] : ids) {
        const QChar c(letter);
        s += button(dlg, id)->isEnabled() ? c : c.toLower();
    }
    return s;
}

// Presses "AutoStepView(&V) ..." and answers its settings dialog.
void startRun(CStepDlg& dlg, const QString& interval, int directionId) {
    whenShown<CAutoStepDlg>([interval, directionId](CAutoStepDlg* settings) {
        QLineEdit* edit = findControl<QLineEdit>(settings, Res::kCtlInterval);
        edit->selectAll();
        QTest::keyClicks(edit, interval);
        QTest::mouseClick(findControl<QRadioButton>(settings, directionId), Qt::LeftButton);
        QTest::mouseClick(button(settings, Res::kIdOk), Qt::LeftButton);
    });
    QTest::mouseClick(button(&dlg, Res::kCtlAutoStepView), Qt::LeftButton);
}

bool running(const CStepDlg& dlg) {
    return button(&dlg, Res::kCtlAutoStepStop)->isEnabled();
}

} // namespace

class tst_AutoStepDlg : public QObject {
    Q_OBJECT
private slots:
    void settingsDefaults();
    void layout();
    void upDown_data();
    void upDown();
    void validation_data();
    void validation();
    void runsUntilItStops_data();
    void runsUntilItStops();
    void runShowsTheTimes();
    void startAtTheLimitIsRefused_data();
    void startAtTheLimitIsRefused();
    void cancelledSettingsChangeNothing();
    void stopInTheMiddle();
    void closingEndsTheRun();
};

void tst_AutoStepDlg::settingsDefaults() {
    QWidget parent;
    CAutoStepDlg settings(&parent);
    QCOMPARE(settings.windowTitle(), QStringLiteral("AutoStepView設定"));
    QCOMPARE(settings.windowModality(), Qt::WindowModal);
    QCOMPARE(findControl<QLineEdit>(&settings, Res::kCtlInterval)->text(), QStringLiteral("10"));
    QVERIFY(findControl<QRadioButton>(&settings, Res::kCtlForward)->isChecked());
    QVERIFY(!findControl<QRadioButton>(&settings, Res::kCtlBackward)->isChecked());
    QVERIFY(button(&settings, Res::kIdOk)->isDefault());
    QCOMPARE(button(&settings, Res::kIdCancel)->text(), QStringLiteral("ｷｬﾝｾﾙ(&C)"));
}

// The arrows inside their edit, and the group title standing on its frame's
// top line, not above it.
void tst_AutoStepDlg::layout() {
    QWidget parent;
    CAutoStepDlg settings(&parent);
    settings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&settings));
    auto* edit = findControl<QLineEdit>(&settings, Res::kCtlInterval);
    auto* spin = findControl<UpDownControl>(&settings, Res::kCtlIntervalSpin);
    QVERIFY(edit->rect().contains(QRect(spin->mapTo(edit, QPoint()), spin->size())));
    QVERIFY(edit->textMargins().right() >= spin->width());

    auto* group = settings.findChild<GroupFrame*>();
    QVERIFY(group);
    QCOMPARE(group->title(), QStringLiteral("描画方向"));
    const QImage frame = group->grab().toImage();
    const QRgb background = group->palette().color(QPalette::Window).rgb();
    const int lineX = frame.width() - 4; // right of the title
    int lineY = 0;
    while (lineY < frame.height() && frame.pixel(lineX, lineY) == background)
        ++lineY;
    QVERIFY2(lineY < group->fontMetrics().height(), qPrintable(QString::number(lineY)));
}

void tst_AutoStepDlg::upDown_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("result");

    QTest::newRow("up") << "10" << int(Qt::Key_Up) << "11";
    QTest::newRow("down") << "10" << int(Qt::Key_Down) << "9";
    QTest::newRow("down at 0") << "0" << int(Qt::Key_Down) << "0";
    QTest::newRow("up at 600") << "600" << int(Qt::Key_Up) << "600";
    QTest::newRow("typed beyond the range") << "950" << int(Qt::Key_Down) << "599";
}

void tst_AutoStepDlg::upDown() {
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QString, result);

    QWidget parent;
    CAutoStepDlg settings(&parent);
    settings.show();
    QLineEdit* edit = findControl<QLineEdit>(&settings, Res::kCtlInterval);
    edit->setText(start);
    QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(edit->text(), result);

    // The arrows of the control itself step the same way.
    auto* spin = findControl<UpDownControl>(&settings, Res::kCtlIntervalSpin);
    QVERIFY(spin);
    edit->setText(start);
    const QRect arrows = spin->rect();
    const QPoint arrow = key == Qt::Key_Up ? QPoint(arrows.center().x(), 2)
                                           : QPoint(arrows.center().x(), arrows.bottom() - 2);
    QTest::mouseClick(spin->childAt(arrow), Qt::LeftButton);
    QCOMPARE(edit->text(), result);
}

void tst_AutoStepDlg::validation_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<uint>("interval");

    const QString range = QStringLiteral("0 から 600 迄の整数を入力してください。");
    const QString positive = QStringLiteral("正の整数を入力してください。");
    QTest::newRow("0") << "0" << QString() << 0u;
    QTest::newRow("600") << "600" << QString() << 600u;
    QTest::newRow("601") << "601" << range << 0u;
    QTest::newRow("beyond 32 bits") << "99999999999" << range << 0u;
    QTest::newRow("empty") << "" << positive << 0u;
}

void tst_AutoStepDlg::validation() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(uint, interval);

    QWidget parent;
    CAutoStepDlg settings(&parent);
    settings.show();
    QLineEdit* edit = findControl<QLineEdit>(&settings, Res::kCtlInterval);
    edit->clear();
    QTest::keyClicks(edit, typed);
    QTest::mouseClick(findControl<QRadioButton>(&settings, Res::kCtlBackward), Qt::LeftButton);

    MessageBoxWatcher watcher;
    QTest::mouseClick(button(&settings, Res::kIdOk), Qt::LeftButton);
    if (message.isEmpty()) {
        QCOMPARE(settings.result(), int(QDialog::Accepted));
        QCOMPARE(settings.m_nInterval, interval);
        QCOMPARE(settings.m_nDirection, 1);
        QVERIFY(watcher.texts().isEmpty());
    } else {
        QVERIFY(watcher.waitForText(message));
        QVERIFY(settings.isVisible());
        QCOMPARE(settings.focusWidget(), edit);
        QCOMPARE(edit->selectedText(), edit->text());
    }
}

void tst_AutoStepDlg::runsUntilItStops_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("buttons");

    // The bracket ends with lines without moves, the pocket with a move.
    const QByteArray bracket = example("bracket.ncd");
    const int bracketLast = int(bracket.count('\n')) - 1;
    const QByteArray pocket = example("pocket.ncd");
    const int pocketLast = int(pocket.count('\n')) - 1;
    QTest::newRow("forward past trailing lines")
        << bracket << -1 << Res::kCtlForward << bracketLast << "TAnBRVs";
    QTest::newRow("forward onto a last move")
        << pocket << -1 << Res::kCtlForward << pocketLast << "TANBRVs";
    QTest::newRow("backward") << bracket << bracketLast << Res::kCtlBackward << -1 << "TANbRVs";
}

void tst_AutoStepDlg::runsUntilItStops() {
    QFETCH(QByteArray, program);
    QFETCH(int, start);
    QFETCH(int, direction);
    QFETCH(int, end);
    QFETCH(QString, buttons);

    StepFixture f(program);
    QVERIFY(f.doc.moveCount() > 10);
    QCOMPARE(end == -1 ? start : end, f.doc.moveCount() - 1);
    f.doc.m_nCurrent = start;
    CStepDlg dlg(&f.view);
    std::unique_ptr<CGCodeListWnd> list(listMarking(f));
    dlg.show();

    startRun(dlg, "0", direction);
    // The first step is taken at once, the others by the timer.
    QVERIFY(f.doc.m_nCurrent != start);
    QVERIFY(running(dlg));
    QCOMPARE(buttonText(&dlg), QStringLiteral("tanbrvS"));
    QTRY_VERIFY(!running(dlg));
    QCOMPARE(f.doc.m_nCurrent, end);
    QCOMPARE(buttonText(&dlg), buttons);
    QCOMPARE(list->selectedLine(), -1);
}

// Standard G-code: a 100 mm rapid (1 s at 6000 mm/min), 120 mm at F600
// (12 s), 100 mm at F60 (100 s).
void tst_AutoStepDlg::runShowsTheTimes() {
    StepFixture f("N0001G0X100.\nN0002G1Y120.F600.\nN0003G1X0.F60.\n", Dialect::Standard);
    f.doc.m_nCurrent = -1;
    ProgramFigures figures(f.doc);
    CStepDlg dlg(&f.view, &figures.figures({6000, 10}));
    dlg.show();
    const QLabel* row = findControl<QLabel>(&dlg, Res::kCtlStepTime);
    QStringList shown;
    const CurrentMove::ListenerId listener =
        f.doc.currentMove().listen([&](int, std::optional<int>) { shown << row->text(); });
    startRun(dlg, "0", Res::kCtlForward);
    QTRY_VERIFY(!running(dlg));
    const QString times = QStringLiteral("経過 %1 / 全体 0:01:53  %2");
    QCOMPARE(shown,
             (QStringList{times.arg("0:00:01", "早送り"), times.arg("0:00:13", "送り 600 mm/min"),
                          times.arg("0:01:53", "送り 60 mm/min")}));
    f.doc.currentMove().forget(listener);
}

void tst_AutoStepDlg::startAtTheLimitIsRefused_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("buttons");

    QTest::newRow("forward at the end") << 4 << Res::kCtlForward << "TAnBRVs";
    QTest::newRow("backward at record 0") << 0 << Res::kCtlBackward << "TANbRVs";
    QTest::newRow("backward at -1") << -1 << Res::kCtlBackward << "TANbRVs";
}

void tst_AutoStepDlg::startAtTheLimitIsRefused() {
    QFETCH(int, start);
    QFETCH(int, direction);
    QFETCH(QString, buttons);

    StepFixture f(kMixed);
    f.doc.m_nCurrent = start;
    CStepDlg dlg(&f.view);
    dlg.show();
    MessageBoxWatcher watcher;
    startRun(dlg, "0", direction);
    QVERIFY(watcher.waitForText(QStringLiteral("上限または下限に達しています")));
    QCOMPARE(f.doc.m_nCurrent, start);
    QCOMPARE(buttonText(&dlg), buttons);
    QTest::qWait(50);
    QCOMPARE(f.doc.m_nCurrent, start);
}

void tst_AutoStepDlg::cancelledSettingsChangeNothing() {
    StepFixture f(kMixed);
    f.doc.m_nCurrent = -1;
    CStepDlg dlg(&f.view);
    dlg.show();
    whenShown<CAutoStepDlg>(
        [](CAutoStepDlg* settings) { QTest::keyClick(settings, Qt::Key_Escape); });
    QTest::mouseClick(button(&dlg, Res::kCtlAutoStepView), Qt::LeftButton);
    QCOMPARE(f.doc.m_nCurrent, -1);
    QCOMPARE(buttonText(&dlg), QStringLiteral("TANbRVs"));
}

// A run of one step per tenth of a second from the start of the pocket, a
// few steps under way.
static bool startSlowRun(StepFixture& f, CStepDlg& dlg) {
    dlg.show();
    startRun(dlg, "1", Res::kCtlForward);
    return QTest::qWaitFor([&] { return f.doc.m_nCurrent >= 3; });
}

void tst_AutoStepDlg::stopInTheMiddle() {
    StepFixture f(example("pocket.ncd"));
    f.doc.m_nCurrent = -1;
    CStepDlg dlg(&f.view);
    std::unique_ptr<CGCodeListWnd> list(listMarking(f));
    QVERIFY(startSlowRun(f, dlg));
    QTest::mouseClick(button(&dlg, Res::kCtlAutoStepStop), Qt::LeftButton);
    const int stopped = f.doc.m_nCurrent;
    QVERIFY(stopped < f.doc.moveCount() - 1);
    QCOMPARE(buttonText(&dlg), QStringLiteral("TANBRVs"));
    QCOMPARE(list->selectedLine(), stopped);
    QTest::qWait(300);
    QCOMPARE(f.doc.m_nCurrent, stopped);
}

void tst_AutoStepDlg::closingEndsTheRun() {
    StepFixture f(example("pocket.ncd"));
    f.doc.m_nCurrent = -1;
    {
        CStepDlg dlg(&f.view);
        QVERIFY(startSlowRun(f, dlg));
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(!dlg.isVisible());
        const int closedAt = f.doc.m_nCurrent;
        QTest::qWait(300);
        QCOMPARE(f.doc.m_nCurrent, closedAt);
    }
    // Opening again starts from where the run was closed.
    CStepDlg again(&f.view);
    again.show();
    QCOMPARE(buttonText(&again), QStringLiteral("TANBRVs"));
}

QTEST_MAIN(tst_AutoStepDlg)
#include "tst_AutoStepDlg.moc"
