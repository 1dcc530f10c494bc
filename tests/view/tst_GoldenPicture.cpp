// The first picture of an example program against a stored one, pixel for
// pixel: any change of what the renderer draws shows here. The axis letters
// come from the system's font, so their boxes are left out of the comparison.
#include "geometry/Projector.h"
#include "geometry/ViewProjection.h"
#include "document/CTarvikDoc.h"
#include "view/CTarvikView.h"
#include "view/DrawingPalette.h"
#include "view/PathRenderer.h"
#include "view/PictureOutlines.h"
#include "view/ViewCanvas.h"

#include <QFontMetrics>
#include <QRegion>
#include <QtTest>

namespace {

constexpr QSize kClient{500, 500};

// examples/contour.ncd with the largest cutting rectangle and a 90 by 70
// workpiece, as dovrelin-cli render --max-rect --workpiece 90,70 writes it.
const char* const kGolden = DOVRELIN_FIXTURES "/contour-with-outlines.png";

} // namespace

class tst_GoldenPicture : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void comparedWithStoredPicture_data();
    void comparedWithStoredPicture();

private:
    // The picture with its records 0 to current.
    QImage render(int current) const;
    // Where the letters X, Y and Z stand, with room for any font's glyphs.
    QRegion letterBoxes() const;
    QPoint firstLitPixelOutsideLetters(const QImage& image) const;
    // Pixels outside the letter boxes that differ.
    int differingPixels(const QImage& a, const QImage& b) const;

    const Projector m_projector = Projector::standard();
    const DrawingPalette m_palette = DrawingPalette::standard();
    std::unique_ptr<CTarvikDoc> m_doc;
    QImage m_golden;
};

void tst_GoldenPicture::initTestCase() {
    m_doc = CTarvikDoc::read(DOVRELIN_EXAMPLES "/contour.ncd", m_projector);
    QVERIFY(m_doc);
    QVERIFY(m_golden.load(QString::fromUtf8(kGolden)));
    m_golden = m_golden.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(m_golden.size(), kClient);
}

QImage tst_GoldenPicture::render(int current) const {
    ViewCanvas dc;
    dc.resize(kClient.width(), kClient.height());
    dc.setWindowExt(CTarvikView::kExtent.width(), CTarvikView::kExtent.height());
    dc.setViewportOrg(CTarvikView::kOrigin.x(), CTarvikView::kOrigin.y());
    PictureState state;
    state.current = current;
    state.showMaxRect = true;
    state.showWorkpiece = true;
    state.workpiece = workpieceCorners(ViewProjection(m_projector, PlaneView::Iso), 90, 70);
    PathRenderer(*m_doc, m_projector, m_palette).drawPicture(dc, state);
    return dc.image().convertToFormat(QImage::Format_RGB32);
}

QRegion tst_GoldenPicture::letterBoxes() const {
    ViewCanvas dc;
    dc.resize(1, 1);
    dc.setWindowExt(CTarvikView::kExtent.width(), CTarvikView::kExtent.height());
    dc.setViewportOrg(CTarvikView::kOrigin.x(), CTarvikView::kOrigin.y());
    const int size = QFontMetrics(QFont()).height();
    QRegion boxes;
    for (const PicturePoint p : {m_projector.Project(-30, 0, 0), m_projector.Project(0, 50, 0),
                                 m_projector.Project(0, 0, 50)}) {
        const DevicePoint d = dc.mapping().toDevice(p);
        boxes += QRect(int(d.x) - size, int(d.y) - size - 1, 2 * size, size + 1);
    }
    return boxes;
}

int tst_GoldenPicture::differingPixels(const QImage& a, const QImage& b) const {
    if (a.size() != b.size())
        return a.width() * a.height();
    const QRegion masked = letterBoxes();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) && !masked.contains(QPoint(x, y));
    return n;
}

QPoint tst_GoldenPicture::firstLitPixelOutsideLetters(const QImage& image) const {
    const QRegion masked = letterBoxes();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(0, 0, 0) && !masked.contains(QPoint(x, y)))
                return {x, y};
    return {};
}

void tst_GoldenPicture::comparedWithStoredPicture_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("differs");
    QTest::newRow("as drawn: the stored picture") << "" << false;
    QTest::newRow("letters in another font: ignored") << "letters" << false;
    QTest::newRow("one pixel of a move changed: differs") << "pixel" << true;
    QTest::newRow("the last move left out: differs") << "last move" << true;
}

void tst_GoldenPicture::comparedWithStoredPicture() {
    QFETCH(QString, change);
    QFETCH(bool, differs);
    QImage picture = render(m_doc->moveCount() - 1);
    if (change == "letters") {
        for (const QRect& box : letterBoxes().intersected(picture.rect()))
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    picture.setPixel(x, y, picture.pixel(x, y) ^ 0xffffffu);
    } else if (change == "pixel") {
        const QPoint lit = firstLitPixelOutsideLetters(picture);
        QVERIFY(!lit.isNull());
        picture.setPixel(lit, qRgb(0, 0, 0));
    } else if (change == "last move") {
        picture = render(m_doc->moveCount() - 2);
    }
    QCOMPARE(differingPixels(picture, m_golden) > 0, differs);
}

QTEST_MAIN(tst_GoldenPicture)
#include "tst_GoldenPicture.moc"
