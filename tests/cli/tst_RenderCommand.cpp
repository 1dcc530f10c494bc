// dovrelin-cli render: the viewer's picture of a program as a PNG, and its
// refusal of bad options and unreadable files.
#include "CliRun.h"

#include "document/CTarvikDoc.h"
#include "gcode/GCodeInterpreter.h"
#include "geometry/Projector.h"
#include "geometry/ViewProjection.h"
#include "program/ProgramText.h"
#include "view/CTarvikView.h"
#include "view/DrawingPalette.h"
#include "view/PathRenderer.h"
#include "view/PictureOutlines.h"
#include "view/ViewCanvas.h"

#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

namespace {

const QString kExample = QStringLiteral(DOVRELIN_EXAMPLES "/contour.ncd");

CliRun render(const QStringList& args) {
    return runCli(QStringList{"render"} + args);
}

const Projector kProjector = Projector::standard();
const DrawingPalette kPalette = DrawingPalette::standard();

// The viewer's view of doc with a client area of the given size, shown;
// null when it cannot be shown.
std::unique_ptr<CTarvikView> shownView(CTarvikDoc& doc, QSize client) {
    auto view = std::make_unique<CTarvikView>(doc, kProjector, kPalette);
    view->resize(client.width() + view->verticalBar()->sizeHint().width(),
                 client.height() + view->horizontalBar()->sizeHint().height());
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get()) || view->clientSize() != client)
        return nullptr;
    return view;
}

} // namespace

class tst_RenderCommand : public QObject {
    Q_OBJECT
private slots:
    void picturesAsTheViewDrawsThem_data();
    void picturesAsTheViewDrawsThem();
    void fitAsTheViewFits();
    void viewsAsTheViewShowsThem_data();
    void viewsAsTheViewShowsThem();
    void standardProgramsAsTheViewShowsThem_data();
    void standardProgramsAsTheViewShowsThem();
    void refusals_data();
    void refusals();

private:
    QTemporaryDir m_dir;
};

void tst_RenderCommand::picturesAsTheViewDrawsThem_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("upto"); // -2: all records
    QTest::addColumn<bool>("maxRect");
    QTest::addColumn<QPoint>("workpiece"); // (0, 0): none
    QTest::newRow("defaults") << QStringList{} << QSize(500, 500) << -2 << false << QPoint();
    QTest::newRow("size") << QStringList{"--size", "320x180"} << QSize(320, 180) << -2 << false
                          << QPoint();
    QTest::newRow("up to record 4")
        << QStringList{"--upto", "4"} << QSize(500, 500) << 4 << false << QPoint();
    QTest::newRow("axes only") << QStringList{"--upto", "-1"} << QSize(500, 500) << -1 << false
                               << QPoint();
    QTest::newRow("outlines") << QStringList{"--max-rect", "--workpiece", "100,-50"}
                              << QSize(500, 500) << -2 << true << QPoint(100, -50);
}

void tst_RenderCommand::picturesAsTheViewDrawsThem() {
    QFETCH(QStringList, options);
    QFETCH(QSize, size);
    QFETCH(int, upto);
    QFETCH(bool, maxRect);
    QFETCH(QPoint, workpiece);
    const QString out = m_dir.filePath(QString(QTest::currentDataTag()) + ".png");
    const CliRun run = render(QStringList{kExample, "-o", out} + options);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());

    const std::unique_ptr<CTarvikDoc> owned = CTarvikDoc::read(kExample.toStdString(), kProjector);
    QVERIFY(owned);
    CTarvikDoc& doc = *owned;
    ViewCanvas dc;
    dc.resize(size.width(), size.height());
    dc.setWindowExt(250, 250);
    dc.setViewportOrg(100, 50);
    PictureState state{upto == -2 ? doc.moveCount() - 1 : upto, maxRect, !workpiece.isNull(), {}};
    state.workpiece = workpieceCorners(ViewProjection(kProjector, PlaneView::Iso),
                                       int16_t(workpiece.x()), int16_t(workpiece.y()));
    PathRenderer(doc, kProjector, kPalette).drawPicture(dc, state);
    QCOMPARE(QImage(out).convertToFormat(QImage::Format_RGB32), dc.image());
}

// --fit gives the picture the viewer shows after 全体表示 in a client area of
// the picture's size.
void tst_RenderCommand::fitAsTheViewFits() {
    const QString out = m_dir.filePath("fit.png");
    const CliRun run = render({kExample, "-o", out, "--size", "640x360", "--fit", "--max-rect"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());

    const std::unique_ptr<CTarvikDoc> doc = CTarvikDoc::read(kExample.toStdString(), kProjector);
    QVERIFY(doc);
    const std::unique_ptr<CTarvikView> view = shownView(*doc, {640, 360});
    QVERIFY(view);
    view->OnViewMaxRect();
    view->OnViewFit();
    QVERIFY(view->extent() != QSizeF(CTarvikView::kExtent));
    QCOMPARE(QImage(out).convertToFormat(QImage::Format_RGB32), view->canvas().image());
}

void tst_RenderCommand::viewsAsTheViewShowsThem_data() {
    QTest::addColumn<QString>("view");
    QTest::addColumn<bool>("fit");
    QTest::newRow("top, fitted") << "top" << true;
    QTest::newRow("front, first scale") << "front" << false;
    QTest::newRow("side, fitted") << "side" << true;
    QTest::newRow("iso, first scale") << "iso" << false;
}

// --view gives the picture the viewer shows in that view: fitted, as a view
// change leaves it, or at the view's first scale, as 元に戻す gives it.
void tst_RenderCommand::viewsAsTheViewShowsThem() {
    QFETCH(QString, view);
    QFETCH(bool, fit);
    const QString out = m_dir.filePath(view + ".png");
    QStringList args{kExample, "-o", out, "--size", "480x320", "--view", view, "--max-rect"};
    if (fit)
        args << "--fit";
    const CliRun run = render(args);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());

    const std::unique_ptr<CTarvikDoc> doc = CTarvikDoc::read(kExample.toStdString(), kProjector);
    QVERIFY(doc);
    const std::unique_ptr<CTarvikView> shownPtr = shownView(*doc, {480, 320});
    QVERIFY(shownPtr);
    CTarvikView& shown = *shownPtr;
    shown.OnViewMaxRect();
    const std::map<QString, void (CTarvikView::*)()> commands = {
        {"iso", &CTarvikView::OnViewIso},
        {"top", &CTarvikView::OnViewTop},
        {"front", &CTarvikView::OnViewFront},
        {"side", &CTarvikView::OnViewSide}};
    (shown.*commands.at(view))();
    if (fit)
        shown.OnViewFit();
    else
        shown.OnViewRestore();
    QCOMPARE(QImage(out).convertToFormat(QImage::Format_RGB32), shown.canvas().image());
}

void tst_RenderCommand::standardProgramsAsTheViewShowsThem_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("upto"); // moves; -2 all
    QTest::newRow("G18 contour, front, fitted")
        << "contour-g18.nc" << QStringList{"--view", "front", "--fit"} << -2;
    QTest::newRow("helical pocket, first view") << "pocket-helix.nc" << QStringList{} << -2;
    QTest::newRow("drilling up to move 7, side")
        << "drilling.ngc" << QStringList{"--view", "side", "--fit", "--upto", "7"} << 7;
    QTest::newRow("named .ncd, read as G-code")
        << "pocket-helix.ncd" << QStringList{"--dialect", "gcode", "--fit"} << -2;
    QTest::newRow("G18 contour on a lathe: the turning view first")
        << "contour-g18.nc" << QStringList{"--machine", "lathe", "--fit"} << -2;
    QTest::newRow("G18 contour, turning view")
        << "contour-g18.nc" << QStringList{"--view", "turning", "--fit"} << -2;
}

// A standard program's picture as the viewer shows it; --upto counts moves.
void tst_RenderCommand::standardProgramsAsTheViewShowsThem() {
    QFETCH(QString, file);
    QFETCH(QStringList, options);
    QFETCH(int, upto);
    QString input = QStringLiteral(DOVRELIN_EXAMPLES "/") + file;
    if (file.endsWith(".ncd")) { // an NC data name on a G-code program
        input = m_dir.filePath(file);
        QFile::remove(input);
        QVERIFY(QFile::copy(QStringLiteral(DOVRELIN_EXAMPLES "/pocket-helix.nc"), input));
    }
    const QString out = m_dir.filePath(QString(QTest::currentDataTag()) + ".png");
    const CliRun run = render(QStringList{input, "-o", out, "--size", "400x300"} + options);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());

    ProgramText text;
    QVERIFY(text.readFile(input.toStdString()));
    CTarvikDoc doc;
    doc.m_dialect = Dialect::Standard;
    doc.m_path = GCodeInterpreter::read(text.lines());
    QVERIFY(doc.moveCount() > 8);
    doc.m_nCurrent = upto == -2 ? doc.moveCount() - 1 : upto;
    doc.m_bTurning = options.contains("lathe");
    const std::unique_ptr<CTarvikView> shownPtr = shownView(doc, {400, 300});
    QVERIFY(shownPtr);
    CTarvikView& shown = *shownPtr;
    if (options.contains("side"))
        shown.OnViewSide();
    if (options.contains("front"))
        shown.OnViewFront();
    if (options.contains("turning"))
        shown.OnViewTurning();
    if (options.contains("--fit"))
        shown.OnViewFit();
    shown.OnViewRedrawCurrent();
    const QImage picture = QImage(out).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture, shown.canvas().image());
    int cut = 0; // feed moves and arcs, drawn red
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            cut += picture.pixel(x, y) == qRgb(255, 0, 0);
    QVERIFY(cut > 10);
}

void tst_RenderCommand::refusals_data() {
    QTest::addColumn<QStringList>("args");
    const QString out = QStringLiteral("OUT");
    QTest::newRow("no output") << QStringList{kExample};
    QTest::newRow("no file") << QStringList{"-o", out};
    QTest::newRow("missing value") << QStringList{kExample, "-o", out, "--size"};
    QTest::newRow("zero size") << QStringList{kExample, "-o", out, "--size", "0x10"};
    QTest::newRow("size not WxH") << QStringList{kExample, "-o", out, "--size", "500"};
    QTest::newRow("huge size") << QStringList{kExample, "-o", out, "--size", "100000x100000"};
    QTest::newRow("upto not a number") << QStringList{kExample, "-o", out, "--upto", "7a"};
    QTest::newRow("workpiece beyond 16 bits")
        << QStringList{kExample, "-o", out, "--workpiece", "40000,10"};
    QTest::newRow("workpiece one value") << QStringList{kExample, "-o", out, "--workpiece", "5"};
    QTest::newRow("unknown option") << QStringList{kExample, "-o", out, "--zoom"};
    QTest::newRow("unknown view") << QStringList{kExample, "-o", out, "--view", "bottom"};
    QTest::newRow("unknown machine") << QStringList{kExample, "-o", out, "--machine", "lathes"};
    QTest::newRow("two files") << QStringList{kExample, kExample, "-o", out};
    QTest::newRow("unreadable file") << QStringList{"/nonexistent/a.ncd", "-o", out};
    QTest::newRow("unwritable output") << QStringList{kExample, "-o", "/nonexistent/dir/a.png"};
}

void tst_RenderCommand::refusals() {
    QFETCH(QStringList, args);
    for (QString& arg : args)
        if (arg == "OUT")
            arg = m_dir.filePath("refused.png");
    const CliRun run = render(args);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY(run.err.startsWith("dovrelin-cli: "));
    QVERIFY(!QFile::exists(m_dir.filePath("refused.png")));
}

QTEST_MAIN(tst_RenderCommand)
#include "tst_RenderCommand.moc"
