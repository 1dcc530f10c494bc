#include "document/CTarvikDoc.h"
#include "program/DiagnosticTexts.h"
#include "geometry/Projector.h"
#include "res/ResourceIds.h"
#include "step/CGCodeListWnd.h"
#include "step/GCodeListModel.h"
#include "widgets/DialogTemplate.h"

#include <QApplication>
#include <QDialog>
#include <QGlyphRun>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextLayout>
#include <QToolTip>

class tst_GCodeListWnd : public QObject {
    Q_OBJECT
private slots:
    void entryText_data();
    void entryText();
    void listsEveryLineInOrder();
    void controlBytesDrawAsPictures();
    void standardLinesAsWritten_data();
    void standardLinesAsWritten();
    void diagnosticsMarkTheirLines();
    void diagnosticsSpeakJapanese();
    void emptyProgramGivesEmptyList();
    void selection();
    void largeListShowsAMarkedLineAtOnce();
    void placement_data();
    void placement();
    void closingDeletesTheWindow();
    void usableWhileMainWindowHasModalDialog();

private:
    static std::unique_ptr<CTarvikDoc> read(const QByteArray& bytes,
                                            Dialect dialect = Dialect::NcData) {
        return CTarvikDoc::fromBytes(std::string_view(bytes.constData(), bytes.size()),
                                     Projector::standard(), {dialect});
    }
};

void tst_GCodeListWnd::entryText_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("entry");
    const QString fffd(QChar(0xFFFD));
    QTest::newRow("empty line") << QByteArray() << QStringLiteral("  ");
    QTest::newRow("five bytes or fewer") << QByteArray("G00") << QStringLiteral("G00  ");
    QTest::newRow("exactly five") << QByteArray("N0010") << QStringLiteral("N0010  ");
    QTest::newRow("six bytes") << QByteArray("ABCDEF") << QStringLiteral("ABCDE  F");
    QTest::newRow("block") << QByteArray("N0010G01X1.5Y-2") << QStringLiteral("N0010  G01X1.5Y-2");
    QTest::newRow("double-byte kept whole") << QByteArray("(\x82\xA0)") << QStringLiteral("(あ)  ");
    QTest::newRow("double-byte split by the spaces")
        << QByteArray("ABCD\x83\x41Z") << QStringLiteral("ABCD") + fffd + QStringLiteral("  AZ");
    QTest::newRow("half-width katakana") << QByteArray("\xB1\xDF") << QStringLiteral("ｱﾟ  ");
    QTest::newRow("control bytes as pictures")
        << QByteArray("A\tB\x00\x7F\x1A", 6) << QStringLiteral("A␉B␀␡  ␚");
    QTest::newRow("bytes that form no character")
        << QByteArray("\x80\xA0\xFD\xFF\x81") << fffd.repeated(5) + QStringLiteral("  ");
    QTest::newRow("lead byte before an invalid trail")
        << QByteArray("G\x82\x20X1") << QStringLiteral("G") + fffd + QStringLiteral(" X1  ");
    QTest::newRow("unassigned pair") << QByteArray("\x85\x40") << fffd + QStringLiteral("  ");
}

void tst_GCodeListWnd::entryText() {
    QFETCH(QByteArray, line);
    QFETCH(QString, entry);
    QCOMPARE(GCodeListModel::entryText(std::string_view(line.constData(), line.size())), entry);
}

void tst_GCodeListWnd::listsEveryLineInOrder() {
    const std::string longLine(3000, 'X');
    const std::unique_ptr<CTarvikDoc> doc =
        read(QByteArray("N1G00X1\r\nN2G01Y2\n\n") + longLine.c_str() + "\nN5");
    CGCodeListWnd wnd(*doc);
    const QAbstractItemModel* model = wnd.list()->model();
    QCOMPARE(model->rowCount(), 5);
    const QStringList expected = {"N1G00  X1", "N2G01  Y2", "  "};
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(model->index(i, 0).data().toString(), expected[i]);
    // A very long line shows its first 1000 bytes of entry, then an ellipsis.
    const QString longEntry = model->index(3, 0).data().toString();
    QCOMPARE(longEntry, QString(5, 'X') + "  " + QString(993, 'X') + QChar(0x2026));
    QCOMPARE(model->index(4, 0).data().toString(), QStringLiteral("N5  "));
    QCOMPARE(wnd.list()->objectName(), QString::number(Res::kCtlGCodeList));
}

// A control byte's picture must come from a font that has it: without one,
// every control byte shows the same empty box.
void tst_GCodeListWnd::controlBytesDrawAsPictures() {
    const std::unique_ptr<CTarvikDoc> doc = read(QByteArray("\x1A\n\t\n\x7F\n\x1B\n"));
    CGCodeListWnd* wnd = CGCodeListWnd::create(*doc, nullptr);
    wnd->resize(200, 300);
    QVERIFY(QTest::qWaitForWindowExposed(wnd));
    const GCodeListView* list = wnd->list();
    const QImage shown = list->viewport()->grab().toImage();
    QList<QImage> entries;
    for (int row = 0; row < 4; ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        const QString text = index.data().toString();
        QTextLayout layout(text, list->font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns(0, 1))
            QVERIFY2(run.rawFont().supportsCharacter(text.at(0)), qPrintable(text));
        entries << shown.copy(list->visualRect(index));
    }
    for (int a = 0; a < entries.size(); ++a)
        for (int b = a + 1; b < entries.size(); ++b)
            QVERIFY2(entries[a] != entries[b], qPrintable(QStringLiteral("%1 %2").arg(a).arg(b)));
    delete wnd;
}

// A standard program's lines show whole, without the split after the fifth
// byte; as UTF-8 when the whole file is, else as Shift-JIS.
void tst_GCodeListWnd::standardLinesAsWritten_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("no split") << QByteArray("G01 X10.5 Y-3 F200\nN10\n\n")
                              << QStringList{"G01 X10.5 Y-3 F200", "N10", ""};
    QTest::newRow("UTF-8 file") << QByteArray("(ポケット)\nG0 X1 (\xC3\xA9)\n")
                                << QStringList{"(ポケット)", "G0 X1 (é)"};
    QTest::newRow("Shift-JIS file") << QByteArray("(\x83\x7C\x83\x50)\nG0 X1\t(\x82\xA0)\n")
                                    << QStringList{"(ポケ)", "G0 X1   (あ)"};
    // A TAB is spacing to the next stop of 8 columns, a full-width
    // character two of them.
    QTest::newRow("TABs in UTF-8")
        << QByteArray("\tG0\tX1\n(ポ)\tX2\nG1X12345\tY\n")
        << QStringList{"        G0      X1", "(ポ)    X2", "G1X12345        Y"};
    QTest::newRow("TABs in Shift-JIS") << QByteArray("(\x83\x7C)\tX\x82\xA0\t\tY\x1A\n")
                                       << QStringList{"(ポ)    Xあ             Y␚"};
    QTest::newRow("long line cut on a character")
        << QByteArray("(") + QByteArray(997, 'x') + "\xE3\x83\x9D)\n"
        << QStringList{"(" + QString(997, 'x') + QChar(0x2026)};
}

void tst_GCodeListWnd::standardLinesAsWritten() {
    QFETCH(QByteArray, program);
    QFETCH(QStringList, entries);
    const std::unique_ptr<CTarvikDoc> doc = read(program, Dialect::Standard);
    CGCodeListWnd wnd(*doc);
    const QAbstractItemModel* model = wnd.list()->model();
    QStringList shown;
    for (int row = 0; row < model->rowCount(); ++row)
        shown << model->index(row, 0).data().toString();
    QCOMPARE(shown, entries);
}

// A line with an error or a note carries a coloured mark beside its text and
// the reader's messages as its tooltip; every text starts at the same place.
void tst_GCodeListWnd::diagnosticsMarkTheirLines() {
    const std::unique_ptr<CTarvikDoc> doc =
        read("G0 X1\nG1 X2\nG1 X5 $1\n", Dialect::Standard); // a feed before any F; a stray byte
    QCOMPARE(doc->m_path.diagnostics.size(), size_t(2));
    const std::unique_ptr<CGCodeListWnd> wnd(CGCodeListWnd::create(*doc, nullptr));
    wnd->resize(300, 200);
    QVERIFY(QTest::qWaitForWindowExposed(wnd.get()));
    GCodeListView* list = wnd->list();
    const QImage shown = list->viewport()->grab().toImage();
    const QRect first = list->visualRect(list->model()->index(0, 0));
    const QColor background = list->palette().color(QPalette::Base);
    const QColor expected[] = {background, GCodeListModel::kNoteMark, GCodeListModel::kErrorMark};
    const QSize mark = list->iconSize();
    for (int row = 0; row < 3; ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        const QRect entry = list->visualRect(index);
        // The mark stands at the entry's start, within its first mark-width of pixels.
        int found = 0;
        for (int x = entry.left(); x < entry.left() + mark.width(); ++x)
            found += shown.pixelColor(x, entry.center().y()) == expected[row];
        QVERIFY2(found > 0, qPrintable(QString::number(row)));
        QCOMPARE(index.data().toString(), (QStringList{"G0 X1", "G1 X2", "G1 X5 $1"})[row]);
        QCOMPARE(entry.left(), first.left());
    }
    QCOMPARE(list->model()->index(0, 0).data(Qt::ToolTipRole), QVariant());
    const QString viewerText = QString::fromStdString(
        diagnosticText(doc->m_path.diagnostics[1].message, TextLanguage::Japanese));
    QCOMPARE(list->model()->index(2, 0).data(Qt::ToolTipRole).toString(), viewerText);
    // Hovering the entry shows it.
    const QPoint at = list->visualRect(list->model()->index(2, 0)).center();
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), viewerText);
    QToolTip::hideText();
}

// The viewer gives the reader's diagnostics in Japanese, each on a line of
// the tooltip, in the order given.
void tst_GCodeListWnd::diagnosticsSpeakJapanese() {
    const std::unique_ptr<CTarvikDoc> doc =
        read("G41 G1 X1 A1\nG1 X2 $1\n", Dialect::Standard);
    const std::unique_ptr<CGCodeListWnd> wnd(CGCodeListWnd::create(*doc, nullptr));
    QVERIFY(QTest::qWaitForWindowExposed(wnd.get()));
    GCodeListView* list = wnd->list();
    QCOMPARE(list->model()->index(0, 0).data(Qt::ToolTipRole).toString(),
             QString("A, B, C, U, V, W 軸は描画しません\n"
                     "工具 0 の径が工具表にありません(ﾌﾟﾛｸﾞﾗﾑ通りの経路を描画します)\n"
                     "F 指令より前の切削送りです(そのまま移動します)"));
    const QPoint at = list->visualRect(list->model()->index(1, 0)).center();
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), QString("予期しない文字 '$' があります"));
    QToolTip::hideText();
}

void tst_GCodeListWnd::emptyProgramGivesEmptyList() {
    const std::unique_ptr<CTarvikDoc> owned = read(QByteArray());
    const CTarvikDoc& doc = *owned;
    CGCodeListWnd wnd(doc);
    QCOMPARE(wnd.list()->model()->rowCount(), 0);
    wnd.selectLine(0);
    QCOMPARE(wnd.selectedLine(), -1);
}

void tst_GCodeListWnd::selection() {
    QByteArray program;
    for (int i = 0; i < 500; ++i)
        program += "N" + QByteArray::number(i) + "G01X" + QByteArray::number(i) + "\n";
    const std::unique_ptr<CTarvikDoc> doc = read(program);
    CGCodeListWnd* wnd = CGCodeListWnd::create(*doc, nullptr);
    wnd->resize(200, 300);
    QVERIFY(QTest::qWaitForWindowExposed(wnd));

    wnd->selectLine(450);
    QCOMPARE(wnd->selectedLine(), 450);
    const QRect shown = wnd->list()->visualRect(wnd->list()->model()->index(450, 0));
    QVERIFY(wnd->list()->viewport()->rect().contains(shown));

    wnd->selectLine(3);
    QCOMPARE(wnd->selectedLine(), 3);
    wnd->selectLine(-1);
    QCOMPARE(wnd->selectedLine(), -1);
    for (int beyond : {500, 501, -2}) {
        wnd->selectLine(7);
        wnd->selectLine(beyond);
        QCOMPARE(wnd->selectedLine(), -1);
    }
    // The keyboard moves the selection once the window has the focus.
    wnd->selectLine(10);
    wnd->activateWindow();
    wnd->setFocus();
    QTest::keyClick(wnd->list(), Qt::Key_Down);
    QCOMPARE(wnd->selectedLine(), 11);
    delete wnd;
}

// A list of millions of lines shows a line marked anywhere at once, and
// the keys move through it from end to end.
void tst_GCodeListWnd::largeListShowsAMarkedLineAtOnce() {
    const int lines = 2'000'000;
    const std::unique_ptr<CTarvikDoc> doc = read(QByteArray("G1\n").repeated(lines));
    CGCodeListWnd* wnd = CGCodeListWnd::create(*doc, nullptr);
    wnd->resize(200, 300);
    QVERIFY(QTest::qWaitForWindowExposed(wnd));
    GCodeListView* list = wnd->list();
    const auto shown = [list](int row) {
        return list->viewport()->rect().contains(list->visualRect(list->model()->index(row, 0)));
    };
    wnd->selectLine(lines - 1);
    QCOMPARE(wnd->selectedLine(), lines - 1);
    QVERIFY(shown(lines - 1));
    QTest::keyClick(list, Qt::Key_Home);
    QCOMPARE(wnd->selectedLine(), 0);
    QVERIFY(shown(0));
    QTest::keyClick(list, Qt::Key_PageDown);
    QVERIFY(wnd->selectedLine() > 1);
    QVERIFY(shown(wnd->selectedLine()));
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(wnd->selectedLine(), lines - 1);
    QVERIFY(shown(lines - 1));
    // A click selects the entry under it.
    const QRect second = list->visualRect(list->model()->index(lines - 2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(wnd->selectedLine(), lines - 2);
    delete wnd;
}

void tst_GCodeListWnd::placement_data() {
    // Main window frames relative to the screen's available area; an empty
    // one stands for a maximised main window.
    QTest::addColumn<QRect>("mainFromArea");
    QTest::addColumn<QString>("expected");
    QTest::newRow("normal main window: just right of it") << QRect(100, 80, 300, 400) << "beside";
    QTest::newRow("maximised: inside its right edge") << QRect() << "inside";
    QTest::newRow("at the screen's right edge: moved left onto the screen")
        << QRect(-400, 80, 400, 300) << "screen's right edge";
    QTest::newRow("below the screen's bottom edge: moved up onto the screen")
        << QRect(100, -200, 300, 400) << "screen's bottom edge";
}

void tst_GCodeListWnd::placement() {
    QFETCH(QRect, mainFromArea);
    QFETCH(QString, expected);
    QMainWindow main;
    const QRect area = main.screen()->availableGeometry();
    if (mainFromArea.isNull()) {
        main.showMaximized();
    } else {
        // Negative offsets count from the area's right and bottom edges.
        const int x = mainFromArea.x() >= 0 ? area.x() + mainFromArea.x()
                                            : area.right() + 1 + mainFromArea.x();
        const int y = mainFromArea.y() >= 0 ? area.y() + mainFromArea.y()
                                            : area.bottom() + 1 + mainFromArea.y();
        main.setGeometry(x, y, mainFromArea.width(), mainFromArea.height());
        main.show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QTRY_COMPARE(main.isMaximized(), mainFromArea.isNull());
    const QRect frame = main.frameGeometry();

    const std::unique_ptr<CTarvikDoc> owned =
        read(QByteArray(40, '8') + "\nG01Y1\n", Dialect::Standard);
    const CTarvikDoc& doc = *owned;
    QPointer<CGCodeListWnd> wnd = CGCodeListWnd::create(doc, &main);
    QVERIFY(QTest::qWaitForWindowExposed(wnd));
    // A line of 40 characters shows whole, with its mark.
    QVERIFY(wnd->list()->sizeHintForIndex(wnd->list()->model()->index(0, 0)).width() <=
            wnd->list()->viewport()->width());

    const int width =
        CGCodeListWnd::preferredWidth() + wnd->frameGeometry().width() - wnd->geometry().width();
    const int right = frame.x() + frame.width();
    const QRect placed = wnd->frameGeometry();
    QCOMPARE(placed.size(), QSize(width, frame.height()));
    QVERIFY(area.contains(placed));
    if (expected == "beside")
        QCOMPARE(placed.topLeft(), QPoint(right, frame.y()));
    else if (expected == "inside")
        QCOMPARE(placed.topLeft(), QPoint(right - width, frame.y()));
    else if (expected == "screen's right edge")
        QCOMPARE(placed.topLeft(), QPoint(area.right() + 1 - width, frame.y()));
    else
        QCOMPARE(placed.topLeft(), QPoint(right, area.bottom() + 1 - frame.height()));

    // The status bar lies along the bottom and the list fills the rest.
    wnd->resize(250, 400);
    QTRY_COMPARE(wnd->statusBar()->geometry().bottom(), wnd->height() - 1);
    QCOMPARE(wnd->list()->geometry().top(), 0);
    QCOMPARE(wnd->list()->geometry().bottom() + 1, wnd->statusBar()->geometry().top());
    QCOMPARE(wnd->list()->width(), 250);
    delete wnd;
}

void tst_GCodeListWnd::closingDeletesTheWindow() {
    const std::unique_ptr<CTarvikDoc> doc = read("G00X1\nG01Y1\n");
    QPointer<CGCodeListWnd> wnd = CGCodeListWnd::create(*doc, nullptr);
    QVERIFY(wnd->close());
    QTRY_VERIFY(wnd.isNull());
}

void tst_GCodeListWnd::usableWhileMainWindowHasModalDialog() {
    QMainWindow main;
    auto* button = new QPushButton(QStringLiteral("OK"));
    main.setCentralWidget(button);
    QSignalSpy clicked(button, &QPushButton::clicked);
    main.setGeometry(50, 50, 400, 300);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const std::unique_ptr<CTarvikDoc> owned = read("G00X1\nG01Y1\nG01X2\n");
    const CTarvikDoc& doc = *owned;
    CGCodeListWnd* wnd = CGCodeListWnd::create(doc, &main);
    QVERIFY(QTest::qWaitForWindowExposed(wnd));

    QDialog dialog(&main);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(QApplication::activeModalWidget() == &dialog);

    // Through the window system, as a user's click arrives, so modality applies.
    const QRect entry = wnd->list()->visualRect(wnd->list()->model()->index(2, 0));
    const QPoint at = wnd->list()->viewport()->mapTo(wnd, entry.center());
    QTest::mouseClick(wnd->windowHandle(), Qt::LeftButton, {}, at);
    QTRY_COMPARE(wnd->selectedLine(), 2);

    // The same kind of click on the main window is blocked by the dialog.
    QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {},
                      button->mapTo(&main, button->rect().center()));
    QTest::qWait(50);
    QCOMPARE(clicked.count(), 0);
    delete wnd;
}

QTEST_MAIN(tst_GCodeListWnd)
#include "tst_GCodeListWnd.moc"
