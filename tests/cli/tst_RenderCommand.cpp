// dovrelin-cli render: the viewer's picture of a program as a PNG, and its
// refusal of bad options and unreadable files.
#include "CliRun.h"
#include "support/PixelBox.h"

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
    void freeViewGeometry_data();
    void freeViewGeometry();
    void freeViewStartsFromTheAxonometricDirection();
    void refusals_data();
    void refusals();
    void toolCentreBesideTheProgrammedPath_data();
    void toolCentreBesideTheProgrammedPath();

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

void tst_RenderCommand::freeViewGeometry_data() {
    QTest::addColumn<QStringList>("direction");
    QTest::addColumn<bool>("square"); // else a horizontal line
    QTest::newRow("from above") << QStringList{"--elevation", "90", "--azimuth", "0"} << true;
    QTest::newRow("from above, turned") << QStringList{"--elevation", "90", "--azimuth", "90"}
                                        << true;
    QTest::newRow("from the front") << QStringList{"--elevation", "0", "--azimuth", "0"} << false;
    QTest::newRow("from the right") << QStringList{"--elevation", "0", "--azimuth", "90"} << false;
}

// A square in the XY plane seen from above is a square, from the side a line.
void tst_RenderCommand::freeViewGeometry() {
    QFETCH(QStringList, direction);
    QFETCH(bool, square);
    const QString input = m_dir.filePath("square.nc");
    QFile file(input);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("G1 X30 F300\nY30\nX0\nY0\n");
    file.close();
    const QString out = m_dir.filePath(QString(QTest::currentDataTag()) + ".png");
    const CliRun run = render(QStringList{input, "-o", out, "--size", "400x300", "--fit",
                                          "--view", "3d"} + direction);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    const QRect box = boxOfColour(QImage(out), qRgb(255, 0, 0)); // the feed moves
    QVERIFY(!box.isNull());
    if (square) {
        QVERIFY2(qAbs(box.width() - box.height()) <= 1 && box.height() > 200,
                 qPrintable(QStringLiteral("%1x%2").arg(box.width()).arg(box.height())));
    } else {
        QVERIFY2(box.height() == 1 && box.width() > 300,
                 qPrintable(QStringLiteral("%1x%2").arg(box.width()).arg(box.height())));
    }
}

void tst_RenderCommand::freeViewStartsFromTheAxonometricDirection() {
    const OrbitDirection iso = OrbitDirection::ofProjector(kProjector);
    const QString first = m_dir.filePath("3d-first.png");
    const QString given = m_dir.filePath("3d-given.png");
    const QString turned = m_dir.filePath("3d-turned.png");
    for (const auto& [out, direction] :
         {std::pair{first, QStringList{}},
          std::pair{given, QStringList{"--azimuth", QString::number(iso.azimuth, 'g', 17),
                                       "--elevation", QString::number(iso.elevation, 'g', 17)}},
          std::pair{turned, QStringList{"--azimuth", "120"}}}) {
        const CliRun run =
            render(QStringList{kExample, "-o", out, "--view", "3d", "--fit"} + direction);
        QCOMPARE(run.exitCode, 0);
    }
    QCOMPARE(QImage(first), QImage(given));
    QVERIFY(QImage(first) != QImage(turned));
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
    QTest::newRow("azimuth not a number")
        << QStringList{kExample, "-o", out, "--view", "3d", "--azimuth", "north"};
    QTest::newRow("elevation not finite")
        << QStringList{kExample, "-o", out, "--view", "3d", "--elevation", "inf"};
    QTest::newRow("direction of a fixed view")
        << QStringList{kExample, "-o", out, "--view", "top", "--azimuth", "30"};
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

namespace {

// The box of the pixels of one colour; null when there are none.
QRect pixelsOf(const QImage& image, QRgb color) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

void tst_RenderCommand::toolCentreBesideTheProgrammedPath_data() {
    QTest::addColumn<QByteArray>("table"); // empty: none given
    QTest::addColumn<bool>("compensated");
    QTest::newRow("a 4 mm tool of the table") << QByteArray("T1 D4\n") << true;
    QTest::newRow("no table: the programmed path alone") << QByteArray() << false;
}

// A 20 mm square cut outside with G41, seen from above: the programmed
// square in red, the tool's centre in orange round it, 2 mm out.
void tst_RenderCommand::toolCentreBesideTheProgrammedPath() {
    QFETCH(QByteArray, table);
    QFETCH(bool, compensated);
    const QString program = m_dir.filePath("square.nc");
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("G0 X-10 Y0\nG41 D1 G1 X0 F300\nY20\nX20\nY0\nX0\nG40 X-10\n");
    file.close();
    QStringList args{program,  "-o",     m_dir.filePath("square.png"), "--view", "top", "--fit",
                     "--size", "240x240"};
    if (!table.isEmpty()) {
        QFile tools(m_dir.filePath("tools.tbl"));
        QVERIFY(tools.open(QIODevice::WriteOnly));
        tools.write(table);
        tools.close();
        args << "--tool-table" << tools.fileName();
    }
    const CliRun run = render(args);
    QCOMPARE(run.exitCode, 0);
    const QImage image(m_dir.filePath("square.png"));
    const DrawingPalette palette = DrawingPalette::standard();
    const QRect programmed = pixelsOf(image, palette.m_penMove[1].color);
    const QRect centre = pixelsOf(image, palette.m_penToolCentre.color);
    QVERIFY(!programmed.isNull());
    QCOMPARE(!centre.isNull(), compensated);
    if (compensated) {
        // Away from the entry and exit (left and below), the centre runs
        // outside the programmed square.
        QVERIFY(centre.right() > programmed.right());
        QVERIFY(centre.top() < programmed.top());
    }
}

QTEST_MAIN(tst_RenderCommand)
#include "tst_RenderCommand.moc"
