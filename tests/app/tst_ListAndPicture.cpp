// The list window and the picture answer each other: a line chosen in the
// list highlights its moves, a double click or Enter makes its last move the
// current one (the step dialog following), and a click on a move selects
// its line.
#include "AppFixture.h"

#include "app/CChildFrame.h"
#include "app/LoadedProgram.h"
#include "res/ResourceIds.h"
#include "step/CGCodeListWnd.h"
#include "step/CStepDlg.h"
#include "view/CTarvikView.h"
#include "view/DrawingPalette.h"
#include "view/PictureOverlay.h"
#include "view/ProgramPicture.h"
#include "widgets/DialogTemplate.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Line 3 makes no move; the canned cycle of lines 5 and 6 makes several.
const QByteArray kProgram = "G0 X0 Y0 Z1\n"           // move 0
                            "G1 Z-1 F100\n"           // move 1
                            "G1 X20 F600\n"           // move 2
                            "(corner)\n"              // none
                            "G1 Y20\n"                // move 3
                            "G81 X5 Y5 Z-3 R1 F100\n" // moves 4...
                            "X15\n"                   // ...
                            "G80\n"
                            "G0 Z10\n"; // the last move

} // namespace

class tst_ListAndPicture : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { AppFixture::quit(m_app); }
    void chosenLineIsHighlighted();
    void doubleClickOrEnterSetsTheCurrentMove_data();
    void doubleClickOrEnterSetsTheCurrentMove();
    void stepDialogFollowsAndStepsOnFromThere();
    void pickedMoveSelectsItsLine();

private:
    // A real double click starts with a press of its own.
    void doubleClickRow(int line) const {
        QTest::mouseClick(m_list->list()->viewport(), Qt::LeftButton, {}, rowCentre(line));
        QTest::mouseDClick(m_list->list()->viewport(), Qt::LeftButton, {}, rowCentre(line));
    }
    void stepInDialog(CStepDlg* dlg);
    QPoint rowCentre(int line) const {
        return m_list->list()->visualRect(m_list->list()->model()->index(line, 0)).center();
    }
    // The picture drawn afresh up to move current with the view's mapping.
    QImage redrawnUpTo(int current) const {
        ViewCanvas dc = m_view->canvas();
        dc.clear();
        const DrawingPalette palette = DrawingPalette::standard();
        ProgramPicture(m_program->doc(), m_app->projector(), palette)
            .drawPicture(dc, {current, false, false, {}});
        return dc.image();
    }

    AppFixture m_fixture;
    std::unique_ptr<CTarvikApp> m_app;
    LoadedProgram* m_program = nullptr;
    CTarvikView* m_view = nullptr;
    CGCodeListWnd* m_list = nullptr;
};

void tst_ListAndPicture::init() {
    m_app = m_fixture.start({m_fixture.writeProgram("cycle.nc", kProgram)});
    QVERIFY(m_app);
    m_program = m_app->mainFrame()->activeDocument();
    QVERIFY(m_program && m_program->gcodeList());
    m_view = m_program->frame()->view();
    m_list = m_program->gcodeList();
    m_list->list()->scrollToTop();
}

void tst_ListAndPicture::chosenLineIsHighlighted() {
    const QImage plain = m_view->canvas().image();
    QTest::mouseClick(m_list->list()->viewport(), Qt::LeftButton, {}, rowCentre(2));
    QCOMPARE(m_view->highlightedMoves(), std::vector<int>{2});
    // The cut from (0, 0) to (20, 0) shows in the highlight's colour, on
    // the screen only.
    const QImage shown = m_view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const std::vector<WidePoint> ends = [&] {
        std::vector<WidePoint> chain;
        ProgramPicture(m_program->doc(), m_app->projector(), DrawingPalette::standard())
            .pickable()
            .chainOf(2, chain);
        return chain;
    }();
    const DevicePoint a = m_view->canvas().mapping().toDevice(ends.front());
    const DevicePoint b = m_view->canvas().mapping().toDevice(ends.back());
    const QPoint mid(int((a.x + b.x) / 2), int((a.y + b.y) / 2));
    QCOMPARE(shown.pixel(mid), PictureOverlay::kHighlight);
    QCOMPARE(m_view->canvas().image(), plain);
    // The keys choose too; the cycle's line lights all its moves.
    QTest::keyClick(m_list->list(), Qt::Key_Down); // line 3: no move
    QVERIFY(m_view->highlightedMoves().empty());
    QTest::keyClick(m_list->list(), Qt::Key_Down);
    QTest::keyClick(m_list->list(), Qt::Key_Down);
    QCOMPARE(m_list->selectedLine(), 5);
    QVERIFY(m_view->highlightedMoves().size() >= 3);
    // Stepping moves the selection without changing the highlight.
    const std::vector<int> cycle = m_view->highlightedMoves();
    m_view->OnViewRedrawCurrent();
    QCOMPARE(m_view->highlightedMoves(), cycle);
    // A click on the line a step marked lights that line.
    m_program->doc().m_nCurrent = 3;
    m_view->OnViewRedrawCurrent();
    QCOMPARE(m_list->selectedLine(), 4);
    QTest::mouseClick(m_list->list()->viewport(), Qt::LeftButton, {}, rowCentre(4));
    QCOMPARE(m_view->highlightedMoves(), std::vector<int>{3});
}

void tst_ListAndPicture::doubleClickOrEnterSetsTheCurrentMove_data() {
    QTest::addColumn<bool>("enter");
    QTest::newRow("double click") << false;
    QTest::newRow("Enter") << true;
}

void tst_ListAndPicture::doubleClickOrEnterSetsTheCurrentMove() {
    QFETCH(bool, enter);
    const auto activate = [&](int line) {
        if (enter) {
            m_list->selectLine(line);
            QTest::keyClick(m_list->list(), Qt::Key_Return);
        } else {
            doubleClickRow(line);
        }
    };
    activate(4);
    QCOMPARE(m_program->doc().m_nCurrent, 3);
    QCOMPARE(m_list->selectedLine(), 4);
    QCOMPARE(m_view->canvas().image(), redrawnUpTo(3));
    // A line without a move changes nothing.
    activate(3);
    QCOMPARE(m_program->doc().m_nCurrent, 3);
    // The cycle's line: its last move.
    activate(5);
    const int last = m_program->doc().m_nCurrent;
    QCOMPARE(m_program->doc().lineOfMove(last), 5);
    QCOMPARE(m_program->doc().lineOfMove(last + 1), 6);
}

// With the step dialog open, a double click moves its buttons and times
// along, and Next and Back go on from the new position.
void tst_ListAndPicture::stepDialogFollowsAndStepsOnFromThere() {
    bool acted = false;
    QTimer::singleShot(0, [&] {
        if (auto* dlg = qobject_cast<CStepDlg*>(QApplication::activeModalWidget())) {
            stepInDialog(dlg);
            acted = true;
            dlg->reject();
        }
    });
    m_program->OnViewStep();
    QVERIFY(acted);
}

void tst_ListAndPicture::stepInDialog(CStepDlg* dlg) {
    auto* next = findControl<QPushButton>(dlg, Res::kCtlNext);
    auto* back = findControl<QPushButton>(dlg, Res::kCtlBack);
    auto* times = findControl<QLabel>(dlg, Res::kCtlStepTime);
    QVERIFY(!next->isEnabled() && back->isEnabled()); // opened at the end
    const QString atEnd = times->text();
    doubleClickRow(4);
    QCOMPARE(m_program->doc().m_nCurrent, 3);
    QVERIFY(next->isEnabled() && back->isEnabled());
    QVERIFY(times->text() != atEnd);
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(m_program->doc().m_nCurrent, 4);
    QCOMPARE(m_list->selectedLine(), 5);
    QCOMPARE(m_view->canvas().image(), redrawnUpTo(4));
    QTest::mouseClick(back, Qt::LeftButton);
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(m_program->doc().m_nCurrent, 2);
    QCOMPARE(m_list->selectedLine(), 2);
    // The line of the first move: Back has nowhere to go.
    doubleClickRow(0);
    QVERIFY(next->isEnabled() && !back->isEnabled());
}

void tst_ListAndPicture::pickedMoveSelectsItsLine() {
    m_view->OnViewTop();
    const std::vector<WidePoint> chain = [&] {
        std::vector<WidePoint> points;
        m_view->OnViewTop();
        ProgramPicture picture(m_program->doc(), m_app->projector(), DrawingPalette::standard());
        picture.setView(PlaneView::Top);
        picture.pickable().chainOf(3, points); // from (20, 0) to (20, 20)
        return points;
    }();
    const DevicePoint a = m_view->canvas().mapping().toDevice(chain.front());
    const DevicePoint b = m_view->canvas().mapping().toDevice(chain.back());
    QTest::mouseClick(m_view, Qt::LeftButton, {},
                      QPoint(int((a.x + b.x) / 2), int((a.y + b.y) / 2)));
    QCOMPARE(m_list->selectedLine(), 4);
    QCOMPARE(m_view->highlightedMoves(), std::vector<int>{3});
    QCOMPARE(m_program->doc().m_nCurrent, m_program->doc().moveCount() - 1); // no step
}

QTEST_MAIN(tst_ListAndPicture)
#include "tst_ListAndPicture.moc"
