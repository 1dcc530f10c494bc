#include "StepFixture.h"

#include "document/ProgramFigures.h"
#include "res/ResourceIds.h"
#include "step/CGCodeListWnd.h"
#include "step/CStepDlg.h"
#include "widgets/DialogTemplate.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <map>
#include <memory>

namespace {

// Records: 0 move, 1 none, 2 move, 3 move, 4 none.
const QByteArray kMixed = "N0001G0X5.Y5.\nN0002M03\nN0003G1X10.\nN0004G1Y10.\nN0005M30\n";

// Standard G-code at a rapid rate of 6000 mm/min (100 mm/s): a 100 mm rapid
// (1 s), 120 mm at F600 (12 s), 100 mm at F60 (100 s); 1:53 in all.
const QByteArray kTimed = "N0001G0X100.\nN0002G1Y120.F600.\nN0003G1X0.F60.\n";
// The same rapid, then 100 mm without a feed and 100 mm at F600.
const QByteArray kPartlyFed = "N0001G0X100.\nN0002G1X200.\nN0003G1X300.F600.\n";
const MachiningOptions kFastRapids{6000, 10};

QPushButton* button(const QWidget* dlg, int id) {
    return findControl<QPushButton>(dlg, id);
}

// One press, then the position, whether Next and Back are usable, and the
// line selected in the list (-1 none).
struct Press {
    int id;
    int current;
    bool next;
    bool back;
    int line;
};

void click(const QWidget* dlg, int id) {
    QPushButton* b = button(dlg, id);
    QVERIFY(b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

class tst_StepDlg : public QObject {
    Q_OBJECT
private slots:
    void controls();
    void openingButtons_data();
    void openingButtons();
    void stepping();
    void steppingStandardProgram();
    void steppingThroughALoop();
    void listClosedWhileStepping();
    void stepsDrawAndEraseOnTheView();
    void erasedArcLeavesItsCentre();
    void closing_data();
    void closing();
    void listStaysUsableWhileOpen();
    void timesRow_data();
    void timesRow();

private:
    static void pressInTurn(StepFixture& f, const std::vector<Press>& presses);
};

void tst_StepDlg::controls() {
    StepFixture f(kMixed);
    CStepDlg dlg(&f.view);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("ｽﾃｯﾌﾟ表示"));

    struct Control {
        int id;
        const char* text;
    };
    const Control tabOrder[] = {
        {2, "閉じる(&C)"},
        {1001, "一時ｸﾘｱ(&T)"},
        {1002, "再描画(&A)"},
        {1005, "現在位置再描画(&R)"},
        {1007, "AutoStepView(&V) ..."},
        {1012, "AutoStepStop(&S)"},
        {1004, "<< 戻る(&B)"},
        {1003, "次へ(&N) >>"},
    };
    QWidget* expectedNext = nullptr;
    for (const Control& c : tabOrder) {
        QPushButton* b = button(&dlg, c.id);
        QVERIFY2(b, qPrintable(QString::number(c.id)));
        QCOMPARE(b->text(), QString::fromUtf8(c.text));
        if (expectedNext)
            QCOMPARE(expectedNext, b);
        expectedNext = b->nextInFocusChain();
    }
    QVERIFY(button(&dlg, 2)->isDefault());
    QVERIFY(!button(&dlg, 1012)->isEnabled());
    for (int id : {1001, 1002, 1005, 1007})
        QVERIFY(button(&dlg, id)->isEnabled());
    // Back sits left of Next on the same row.
    QCOMPARE(button(&dlg, 1004)->y(), button(&dlg, 1003)->y());
    QVERIFY(button(&dlg, 1004)->geometry().right() < button(&dlg, 1003)->x());
}

void tst_StepDlg::openingButtons_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<int>("current"); // -2: as read
    QTest::addColumn<bool>("next");
    QTest::addColumn<bool>("back");

    QTest::newRow("as read") << kMixed << -2 << false << true;
    QTest::newRow("one record as read") << QByteArray("N0001G1X5.\n") << -2 << true << false;
    QTest::newRow("at -1") << kMixed << -1 << true << false;
    QTest::newRow("at 0") << kMixed << 0 << true << false;
    QTest::newRow("in the middle") << kMixed << 2 << true << true;
    QTest::newRow("past the end") << kMixed << 5 << false << true;
    QTest::newRow("empty program") << QByteArray() << -2 << true << false;
}

void tst_StepDlg::openingButtons() {
    QFETCH(QByteArray, program);
    QFETCH(int, current);
    QFETCH(bool, next);
    QFETCH(bool, back);

    StepFixture f(program);
    if (current != -2)
        f.doc.m_nCurrent = current;
    CStepDlg dlg(&f.view);
    dlg.show();
    QCOMPARE(button(&dlg, 1003)->isEnabled(), next);
    QCOMPARE(button(&dlg, 1004)->isEnabled(), back);
}

void tst_StepDlg::stepping() {
    StepFixture f(kMixed);
    pressInTurn(f, {
                       {1001, -1, true, false, -1},
                       {1003, 0, true, true, 0},
                       {1003, 2, true, true, 2},
                       {1003, 3, true, true, 3},
                       {1003, 4, false, true, -1},
                       {1004, 3, true, true, 3},
                       {1004, 2, true, true, 2},
                       {1004, -1, true, false, 0},
                       {1005, -1, true, false, 0},
                       {1002, 4, false, true, -1},
                   });
}

// A standard program steps by the moves it makes: a canned cycle's and a
// G28 line's moves one by one, the line staying marked while they are drawn.
void tst_StepDlg::steppingStandardProgram() {
    StepFixture f("G0 X0 Y0 Z5\n"
                  "G81 X10 Y0 Z-2 R1 F100\n" // over the hole, down to R, drill, back up
                  "G80\n"
                  "G28 Z10\n", // up to Z10, then home
                  Dialect::Standard);
    QCOMPARE(f.doc.moveCount(), 7);
    pressInTurn(f, {
                       {1001, -1, true, false, -1},
                       {1003, 0, true, true, 0},
                       {1003, 1, true, true, 1},
                       {1003, 2, true, true, 1},
                       {1003, 3, true, true, 1},
                       {1005, 3, true, true, 1}, // the current move survives the repaint
                       {1003, 4, true, true, 1},
                       {1003, 5, true, true, 3},
                       {1003, 6, true, true, 3},
                       {1003, 6, false, true, -1},
                       {1004, 5, true, true, 3},
                       {1004, 4, true, true, 1},
                       {1002, 6, false, true, -1},
                   });
}

// A loop's moves step in the order they are made, each marking the line in
// the loop's body that made it.
void tst_StepDlg::steppingThroughALoop() {
    StepFixture f("#1=0\n"
                  "o100 while [#1 LT 2]\n"
                  "G1 X[#1+1] F100\n"
                  "#1=[#1+1]\n"
                  "o100 endwhile\n"
                  "G0 X0\n",
                  Dialect::Standard);
    QCOMPARE(f.doc.moveCount(), 3);
    pressInTurn(f, {
                       {1001, -1, true, false, -1},
                       {1003, 0, true, true, 2},
                       {1003, 1, true, true, 2},
                       {1003, 2, true, true, 5},
                       {1003, 2, false, true, -1},
                       {1004, 1, true, true, 2},
                       {1004, -1, true, false, 2}, // move 0 counts as the start
                   });
}

void tst_StepDlg::pressInTurn(StepFixture& f, const std::vector<Press>& presses) {
    CStepDlg dlg(&f.view);
    CGCodeListWnd* list = listMarking(f);
    dlg.show();
    for (const Press& p : presses) {
        click(&dlg, p.id);
        const QString where = QStringLiteral("after %1 to %2").arg(p.id).arg(p.current);
        QVERIFY2(f.doc.m_nCurrent == p.current, qPrintable(where));
        QVERIFY2(button(&dlg, 1003)->isEnabled() == p.next, qPrintable(where));
        QVERIFY2(button(&dlg, 1004)->isEnabled() == p.back, qPrintable(where));
        QVERIFY2(list->selectedLine() == p.line, qPrintable(where));
    }
    delete list;
}

void tst_StepDlg::listClosedWhileStepping() {
    StepFixture f(kMixed);
    f.doc.m_nCurrent = -1;
    CStepDlg dlg(&f.view);
    QPointer<CGCodeListWnd> list = listMarking(f);
    dlg.show();
    click(&dlg, 1003);
    QCOMPARE(list->selectedLine(), 0);
    list->close();
    QTRY_VERIFY(list.isNull());
    click(&dlg, 1003);
    click(&dlg, 1003);
    click(&dlg, 1004);
    QCOMPARE(f.doc.m_nCurrent, 2);
}

// Pixels of the view's image that differ between a and b.
QList<QPoint> differences(const QImage& a, const QImage& b) {
    QList<QPoint> points;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                points << QPoint(x, y);
    return points;
}

void tst_StepDlg::stepsDrawAndEraseOnTheView() {
    StepFixture f(kMixed);
    CStepDlg dlg(&f.view);
    dlg.show();
    const QImage& image = f.view.canvas().image();
    QVERIFY(!image.isNull());

    click(&dlg, 1001);
    const QImage axesOnly = image.copy();
    click(&dlg, 1003);
    const QImage firstMove = image.copy();
    QVERIFY(!differences(axesOnly, firstMove).isEmpty());
    click(&dlg, 1003);
    const QImage secondMove = image.copy();
    QVERIFY(!differences(firstMove, secondMove).isEmpty());

    click(&dlg, 1003);
    QVERIFY(!differences(secondMove, image).isEmpty());

    // Back erases exactly the last move.
    click(&dlg, 1004);
    QCOMPARE(differences(secondMove, image), QList<QPoint>());
    // Back to the start erases record 2 but leaves record 0 on screen until
    // the view repaints.
    click(&dlg, 1004);
    QCOMPARE(f.doc.m_nCurrent, -1);
    QCOMPARE(differences(firstMove, image), QList<QPoint>());
    click(&dlg, 1005);
    QCOMPARE(differences(axesOnly, image), QList<QPoint>());

    // Redraw all shows every move, as a full repaint of the view does.
    click(&dlg, 1002);
    const QImage all = image.copy();
    f.view.invalidateAll();
    QCOMPARE(differences(all, image), QList<QPoint>());
    QCOMPARE(f.doc.m_nCurrent, 4);
    QVERIFY(!differences(secondMove, all).isEmpty());
}

void tst_StepDlg::erasedArcLeavesItsCentre() {
    StepFixture f("N0001G1X10.\nN0002G2X20.Y0R5.\n");
    QCOMPARE(f.doc.m_moves[1].type, MOVE_ARC_CW);
    f.doc.m_nCurrent = 0;
    f.view.invalidateAll();
    CStepDlg dlg(&f.view);
    dlg.show();
    const QImage before = f.view.canvas().image().copy();
    click(&dlg, 1003);
    QVERIFY(differences(before, f.view.canvas().image()).size() > 10);
    click(&dlg, 1004);
    // The centre is set pixel by pixel, which XOR cannot take back.
    const QList<QPoint> left = differences(before, f.view.canvas().image());
    QCOMPARE(left.size(), 1);
    QCOMPARE(QColor(f.view.canvas().image().pixel(left[0])), QColor(255, 255, 0));
}

void tst_StepDlg::closing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("close button") << "button";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("close box") << "box";
}

void tst_StepDlg::closing() {
    QFETCH(QString, how);
    StepFixture f(kMixed);
    CStepDlg dlg(&f.view);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    if (how == "button")
        click(&dlg, 2);
    else if (how == "escape")
        QTest::keyClick(&dlg, Qt::Key_Escape);
    else
        dlg.close();
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
}

void tst_StepDlg::listStaysUsableWhileOpen() {
    StepFixture f(kMixed);
    std::unique_ptr<CGCodeListWnd> list(CGCodeListWnd::create(f.doc, &f.view));
    int selected = -2;
    whenShown<CStepDlg>([&](CStepDlg* dlg) {
        // Through the window, so that modality applies as for a user's click.
        GCodeListView* view = list->list();
        const QPoint row = view->viewport()->mapTo(
            list.get(), view->visualRect(view->model()->index(2, 0)).center());
        QTest::mouseClick(list->windowHandle(), Qt::LeftButton, {}, row);
        selected = list->selectedLine();
        dlg->reject();
    });
    CStepDlg dlg(&f.view);
    dlg.exec();
    QCOMPARE(selected, 2);
}

void tst_StepDlg::timesRow_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<bool>("standard");
    QTest::addColumn<QString>("presses");  // Next, Back, Temp clear, redraw All
    QTest::addColumn<QStringList>("rows"); // as opened at the start, then after each press

    const QString all = QStringLiteral("経過 %1 / 全体 0:01:53  %2");
    QTest::newRow("fed throughout")
        << kTimed << true << "NNNBTA"
        << QStringList{all.arg("0:00:00", "送り -"),          all.arg("0:00:01", "早送り"),
                       all.arg("0:00:13", "送り 600 mm/min"), all.arg("0:01:53", "送り 60 mm/min"),
                       all.arg("0:00:13", "送り 600 mm/min"), all.arg("0:00:00", "送り -"),
                       all.arg("0:01:53", "送り 60 mm/min")};
    const QString partly = QStringLiteral("経過 %1 / 全体 -  %2");
    QTest::newRow("a move without feed")
        << kPartlyFed << true << "NNN"
        << QStringList{partly.arg("0:00:00", "送り -"), partly.arg("0:00:01", "早送り"),
                       partly.arg("-", "送り -"), partly.arg("-", "送り 600 mm/min")};
    const QString none = QStringLiteral("経過 - / 全体 -  送り -");
    QTest::newRow("NC data") << kMixed << false << "NNB" << QStringList{none, none, none, none};
}

void tst_StepDlg::timesRow() {
    QFETCH(QByteArray, program);
    QFETCH(bool, standard);
    QFETCH(QString, presses);
    QFETCH(QStringList, rows);

    StepFixture f(program, standard ? Dialect::Standard : Dialect::NcData);
    f.doc.m_nCurrent = -1;
    ProgramFigures figures(f.doc);
    CStepDlg dlg(&f.view, &figures.figures(kFastRapids));
    dlg.show();
    auto* row = findControl<QLabel>(&dlg, Res::kCtlStepTime);
    QVERIFY(row);
    // The row of text below the buttons.
    QVERIFY(row->geometry().top() > button(&dlg, Res::kIdCancel)->geometry().bottom());
    QStringList shown{row->text()};
    const std::map<QChar, int> ids = {{'N', Res::kCtlNext},
                                      {'B', Res::kCtlBack},
                                      {'T', Res::kCtlTempClear},
                                      {'A', Res::kCtlRedrawAll}};
    for (QChar press : presses) {
        click(&dlg, ids.at(press));
        shown << row->text();
    }
    QCOMPARE(shown, rows);
}

QTEST_MAIN(tst_StepDlg)
#include "tst_StepDlg.moc"
