// The view in its four projections: what a view change keeps and what it
// fits, the first scale of each view, standard programs at the fine picture
// unit, the first view of NC data unchanged, and the plane's coordinates
// under the pointer in the status bar's message pane.
#include "PathMoves.h"
#include "ViewFixture.h"
#include "support/PixelBox.h"
#include "view/PictureOutlines.h"
#include "view/ToolPathRenderer.h"
#include "view/ViewFit.h"

#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

Q_DECLARE_METATYPE(PlaneView)

namespace {

constexpr int kUnits = ViewProjection::kFineUnitsPerMm;

// A standard program's document: a 10 mm square in the XY plane at Z -2,
// one line a side.
std::unique_ptr<CTarvikDoc> squareProgram() {
    auto doc = std::make_unique<CTarvikDoc>();
    doc->m_dialect = Dialect::Standard;
    const Point3 corners[] = {{0, 0, -2}, {10, 0, -2}, {10, 10, -2}, {0, 10, -2}, {0, 0, -2}};
    for (int i = 0; i < 4; ++i)
        doc->m_path.moves.push_back(pathMove(MoveKind::Feed, corners[i], corners[i + 1], i));
    doc->m_nCurrent = 3;
    return doc;
}

void showView(CTarvikView& view, PlaneView plane) {
    switch (plane) {
    case PlaneView::Iso:
        view.OnViewIso();
        break;
    case PlaneView::Top:
        view.OnViewTop();
        break;
    case PlaneView::Front:
        view.OnViewFront();
        break;
    case PlaneView::Side:
        view.OnViewSide();
        break;
    case PlaneView::Turning:
        view.OnViewTurning();
        break;
    case PlaneView::Free:
        break;
    }
}

// The box of the red pixels: the square's cuts.
QRect litBox(const QImage& image) {
    return boxOfColour(image, qRgb(255, 0, 0));
}

} // namespace

class tst_PlaneViews : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { m_fx.close(); }
    void viewChangeFitsTheNewViewAndKeepsTheCurrentMove_data();
    void viewChangeFitsTheNewViewAndKeepsTheCurrentMove();
    void zoomBandKeepsASquareSquare_data();
    void zoomBandKeepsASquareSquare();
    void restoreGivesEachViewItsFirstScale();
    void standardProgramsOpenAtTheFirstScaleInMillimetres();
    void ncDataFirstViewUnchangedAfterOtherViews();
    void stepsDrawInThePlaneView();
    void ncDataStepsByRecordInAPlaneView();
    void pointerCoordinates_data();
    void pointerCoordinates();
    void menuPromptTakesPrecedence();
    void coordinatesFollowAPanOfALargeProgram();

private:
    // The document's view with a client of 500 by 500 in a main window,
    // whose status bar shows the view's texts.
    CTarvikView* viewInWindow(QMainWindow& window) {
        auto* view = new CTarvikView(*m_fx.doc, m_fx.projector, m_fx.palette);
        view->setFixedSize(500 + view->verticalBar()->sizeHint().width(),
                           500 + view->horizontalBar()->sizeHint().height());
        window.setCentralWidget(view);
        window.statusBar(); // made here, before the view has anything to show
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return nullptr;
        return view;
    }
    void openSquare() {
        m_fx.doc = squareProgram();
        m_fx.show();
    }
    ViewFixture m_fx;
};

void tst_PlaneViews::viewChangeFitsTheNewViewAndKeepsTheCurrentMove_data() {
    QTest::addColumn<PlaneView>("view");
    QTest::addColumn<QSize>("drawn"); // the square's lit box, pixels
    // 90% of 500 pixels for the 10 mm: 45 pixels a millimetre.
    QTest::newRow("top: a square") << PlaneView::Top << QSize(451, 451);
    QTest::newRow("front: a line") << PlaneView::Front << QSize(451, 1);
    QTest::newRow("side: a line") << PlaneView::Side << QSize(451, 1);
}

void tst_PlaneViews::viewChangeFitsTheNewViewAndKeepsTheCurrentMove() {
    QFETCH(PlaneView, view);
    QFETCH(QSize, drawn);
    openSquare();
    m_fx.doc->m_nCurrent = 2;
    QList<int> moved;
    const CurrentMove::ListenerId listener =
        m_fx.doc->currentMove().listen([&](int move, std::optional<int>) { moved << move; });
    showView(*m_fx.view, view);
    QCOMPARE(m_fx.view->planeView(), view);
    QCOMPARE(m_fx.doc->m_nCurrent, 2);
    QCOMPARE(moved.count(), 0); // the list selection is left alone
    m_fx.doc->currentMove().forget(listener);
    m_fx.view->OnViewRedrawAll();
    const QRect lit = litBox(m_fx.view->canvas().image());
    QCOMPARE(lit.size(), drawn);
    // Fitted: the same mapping as 全体表示 in that view.
    const ViewProjection projection(m_fx.projector, view);
    ToolPathRenderer renderer(m_fx.doc->m_path, projection, m_fx.palette,
                              maxRectCorners(projection, m_fx.doc->m_path));
    QCOMPARE(m_fx.view->canvas().mapping(),
             fittedMapping(renderer.fitBox({}), 500, 500, 250.0 * kUnits));
}

void tst_PlaneViews::zoomBandKeepsASquareSquare_data() {
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::newRow("a wide band") << QPoint(10, 22) << QPoint(490, 478);
    QTest::newRow("a tall band") << QPoint(478, 490) << QPoint(22, 10);
}

// Regression: the band's contents used to take the client's shape.
void tst_PlaneViews::zoomBandKeepsASquareSquare() {
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    openSquare();
    m_fx.view->OnViewTop();
    QTest::mousePress(m_fx.view.get(), Qt::LeftButton, {}, press);
    QTest::mouseMove(m_fx.view.get(), release);
    QTest::mouseRelease(m_fx.view.get(), Qt::LeftButton, {}, release);
    const QRect lit = litBox(m_fx.view->canvas().image());
    QVERIFY(lit.width() > 451); // zoomed in
    QVERIFY(std::abs(lit.width() - lit.height()) <= 1);
}

void tst_PlaneViews::restoreGivesEachViewItsFirstScale() {
    m_fx.open("contour.ncd");
    for (PlaneView view : {PlaneView::Top, PlaneView::Iso, PlaneView::Side}) {
        showView(*m_fx.view, view);
        m_fx.view->OnViewRestore();
        const int units = view == PlaneView::Iso ? 1 : kUnits;
        QCOMPARE(m_fx.view->unitsPerMm(), units);
        QCOMPARE(m_fx.view->extent(), QSizeF(CTarvikView::kExtent) * units);
        QCOMPARE(m_fx.view->origin(), CTarvikView::kOrigin);
    }
}

// The same millimetres in the first view whatever the picture unit: the
// square's corner (10, 0, -2) lies where NC data would put it.
void tst_PlaneViews::standardProgramsOpenAtTheFirstScaleInMillimetres() {
    openSquare();
    QCOMPARE(m_fx.view->unitsPerMm(), kUnits);
    QCOMPARE(m_fx.view->extent(), QSizeF(CTarvikView::kExtent) * kUnits);
    const DevicePoint corner = m_fx.view->canvas().mapping().toDevice(
        ViewProjection(m_fx.projector, PlaneView::Iso, PictureUnit::Fine).project(10, 0, -2));
    const ViewMapping first(250, 250, 100, 50, 500, 500);
    const DevicePoint whole = first.toDevice(m_fx.projector.Project(10, 0, -2));
    QVERIFY(std::abs(corner.x - whole.x) <= 2 && std::abs(corner.y - whole.y) <= 2);
}

// Regression: the records' picture of NC data must not change by a round
// trip through the plane views.
void tst_PlaneViews::ncDataFirstViewUnchangedAfterOtherViews() {
    m_fx.open("contour.ncd");
    const QImage first = m_fx.view->canvas().image();
    QCOMPARE(first, m_fx.picture({m_fx.doc->m_nCurrent, false, false, {}}));
    m_fx.view->OnViewTop();
    QVERIFY(m_fx.view->canvas().image() != first);
    m_fx.view->OnViewIso();
    m_fx.view->OnViewRestore();
    QCOMPARE(m_fx.view->canvas().image(), first);
}

// A step draws its move with copy and erases it with XOR in a plane view.
void tst_PlaneViews::stepsDrawInThePlaneView() {
    openSquare();
    m_fx.view->OnViewFront();
    m_fx.doc->m_nCurrent = 1;
    m_fx.view->OnViewRedrawCurrent();
    const QImage before = m_fx.view->canvas().image();
    ViewCanvas& dc = m_fx.view->canvas();
    dc.setRasterOp(ViewCanvas::RasterOp::Copy);
    m_fx.view->DrawMove(dc, 2);
    QVERIFY(dc.image() != before);
    m_fx.doc->m_nCurrent = 2;
    QImage drawn = dc.image();
    m_fx.view->OnViewRedrawCurrent();
    QCOMPARE(m_fx.view->canvas().image(), drawn);
    dc.setRasterOp(ViewCanvas::RasterOp::Xor);
    m_fx.view->DrawMove(dc, 2);
    m_fx.doc->m_nCurrent = 1;
    m_fx.view->OnViewRedrawCurrent();
    // The front view shows the square as one line, drawn over by each side:
    // erasing the third side leaves what the first two drew.
    QCOMPARE(m_fx.view->canvas().image(), before);
}

// NC data steps by records, some of which make no move: each step drawn
// over the picture before it gives the picture of the step.
void tst_PlaneViews::ncDataStepsByRecordInAPlaneView() {
    m_fx.open("bracket.ncd");
    m_fx.view->OnViewSide();
    ViewCanvas& dc = m_fx.view->canvas();
    int changed = 0;
    for (int k = 1; k < m_fx.doc->moveCount(); ++k) {
        m_fx.doc->m_nCurrent = k - 1;
        m_fx.view->OnViewRedrawCurrent();
        const QImage before = dc.image();
        dc.setRasterOp(ViewCanvas::RasterOp::Copy);
        m_fx.view->DrawMove(dc, k);
        const QImage stepped = dc.image();
        changed += stepped != before;
        m_fx.doc->m_nCurrent = k;
        m_fx.view->OnViewRedrawCurrent();
        QVERIFY2(dc.image() == stepped, qPrintable(QString::number(k)));
    }
    QVERIFY(changed > 10);
}

void tst_PlaneViews::pointerCoordinates_data() {
    QTest::addColumn<PlaneView>("view");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("text");
    // The first scale: 500 pixels for 250 mm, picture (0, 0) at (100, 50).
    QTest::newRow("top") << PlaneView::Top << QPoint(125, 37) << "X 12.500  Y 6.500";
    QTest::newRow("top, negative") << PlaneView::Top << QPoint(97, 59) << "X -1.500  Y -4.500";
    QTest::newRow("top, origin") << PlaneView::Top << QPoint(100, 50) << "X 0.000  Y 0.000";
    QTest::newRow("front") << PlaneView::Front << QPoint(300, 450) << "X 100.000  Z -200.000";
    QTest::newRow("side") << PlaneView::Side << QPoint(101, 49) << "Y 0.500  Z 0.500";
    QTest::newRow("iso: nothing") << PlaneView::Iso << QPoint(125, 37) << "";
}

void tst_PlaneViews::pointerCoordinates() {
    QFETCH(PlaneView, view);
    QFETCH(QPoint, pixel);
    QFETCH(QString, text);
    m_fx.doc = squareProgram();
    QMainWindow window;
    CTarvikView* shown = viewInWindow(window);
    showView(*shown, view);
    shown->OnViewRestore();
    QTest::mouseMove(shown, pixel);
    QCOMPARE(window.statusBar()->currentMessage(), text);
    shown->OnViewIso(); // nothing in the axonometric view
    QTest::mouseMove(shown, pixel + QPoint(1, 1));
    QCOMPARE(window.statusBar()->currentMessage(), QString());
}

void tst_PlaneViews::menuPromptTakesPrecedence() {
    m_fx.doc = squareProgram();
    QMainWindow window;
    CTarvikView* shown = viewInWindow(window);
    shown->OnViewTop();
    QTest::mouseMove(shown, {200, 200});
    QVERIFY(window.statusBar()->currentMessage().startsWith("X "));
    QMenu menu(&window);
    menu.addAction("item");
    menu.popup(window.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    window.statusBar()->showMessage("prompt");
    QMouseEvent move(QEvent::MouseMove, QPointF(210, 210), shown->mapToGlobal(QPointF(210, 210)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(shown, &move);
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("prompt"));
}

// Regression: while a large program is panned its image runs behind the
// pointer; the coordinates must not.
void tst_PlaneViews::coordinatesFollowAPanOfALargeProgram() {
    m_fx.doc = squareProgram();
    std::vector<PathMove>& moves = m_fx.doc->m_path.moves;
    while (moves.size() <= size_t(CTarvikView::kLiveRedrawRecords))
        moves.push_back(pathMove(MoveKind::Feed, moves.back().end, moves.back().end, 4));
    m_fx.doc->m_nCurrent = int(moves.size()) - 1;
    QMainWindow window;
    CTarvikView* shown = viewInWindow(window);
    shown->OnViewTop();
    shown->OnViewRestore();
    QTest::mousePress(shown, Qt::MiddleButton, {}, {100, 50});
    QTest::mouseMove(shown, {150, 80});
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("X 0.000  Y 0.000"));
    QTest::mouseRelease(shown, Qt::MiddleButton, {}, {150, 80});
}

QTEST_MAIN(tst_PlaneViews)
#include "tst_PlaneViews.moc"
