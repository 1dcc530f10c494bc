// The views' projections: the axonometric one in whole units is the
// Projector's own; the fine axonometric one is it at the fine unit, and the
// plane views drop the axis they look along at that unit.
#include "geometry/Projector.h"
#include "geometry/ViewProjection.h"

#include <QTest>

#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(PlaneView)

namespace {

constexpr int kUnits = ViewProjection::kFineUnitsPerMm;

} // namespace

class tst_ViewProjection : public QObject {
    Q_OBJECT
private slots:
    void isoIsTheProjector();
    void fineIsoIsTheProjectorAtTheFineUnit();
    void planes_data();
    void planes();
    void squareInTheXyPlane_data();
    void squareInTheXyPlane();
    void subMillimetreDetailsKeepTheirShape();
    void saturates();

private:
    const Projector m_iso = Projector::standard();
};

void tst_ViewProjection::isoIsTheProjector() {
    const ViewProjection iso(m_iso, PlaneView::Iso);
    QCOMPARE(iso.unitsPerMm(), 1);
    for (const auto& p : {std::array{100.0, -50.0, -10.0}, std::array{-30.0, 0.0, 0.0},
                          std::array{0.4, 0.7, 12.25}})
        QCOMPARE(iso.project(p[0], p[1], p[2]), m_iso.Project(p[0], p[1], p[2]));
}

void tst_ViewProjection::fineIsoIsTheProjectorAtTheFineUnit() {
    const ViewProjection iso(m_iso, PlaneView::Iso, PictureUnit::Fine);
    QCOMPARE(iso.unitsPerMm(), kUnits);
    for (const auto& p : {std::array{100.0, -50.0, -10.0}, std::array{0.4, 0.7, 12.25}}) {
        const WidePoint fine = iso.project(p[0], p[1], p[2]);
        const PicturePoint whole = m_iso.Project(p[0], p[1], p[2]);
        QVERIFY(std::abs(fine.x / double(kUnits) - whole.x) < 1);
        QVERIFY(std::abs(fine.y / double(kUnits) - whole.y) < 1);
    }
    // Rounded to the nearest unit, where the whole units truncate.
    double x = 0, y = 0;
    m_iso.projectExact(0.4, 0.7, 12.25, x, y);
    QCOMPARE(iso.project(0.4, 0.7, 12.25),
             PicturePoint(int32_t(std::lround(x * kUnits)), int32_t(std::lround(y * kUnits))));
}

void tst_ViewProjection::planes_data() {
    QTest::addColumn<PlaneView>("view");
    QTest::addColumn<QPoint>("ofX"); // picture point of (1, 2, 3) mm
    QTest::newRow("top: X right, Y up") << PlaneView::Top << QPoint(1, -2) * kUnits;
    QTest::newRow("front: X right, Z up") << PlaneView::Front << QPoint(1, -3) * kUnits;
    QTest::newRow("side: Y right, Z up") << PlaneView::Side << QPoint(2, -3) * kUnits;
}

void tst_ViewProjection::planes() {
    QFETCH(PlaneView, view);
    QFETCH(QPoint, ofX);
    const ViewProjection projection(m_iso, view);
    QCOMPARE(projection.unitsPerMm(), kUnits);
    const WidePoint p = projection.project(1, 2, 3);
    QCOMPARE(QPoint(p.x, p.y), ofX);
}

void tst_ViewProjection::squareInTheXyPlane_data() {
    QTest::addColumn<PlaneView>("view");
    QTest::addColumn<int>("width"); // of the square's picture, units
    QTest::addColumn<int>("height");
    QTest::newRow("top: a square") << PlaneView::Top << 10 * kUnits << 10 * kUnits;
    QTest::newRow("front: a line") << PlaneView::Front << 10 * kUnits << 0;
    QTest::newRow("side: a line") << PlaneView::Side << 10 * kUnits << 0;
}

// The square (0, 0) to (10, 10) mm at Z -2.
void tst_ViewProjection::squareInTheXyPlane() {
    QFETCH(PlaneView, view);
    QFETCH(int, width);
    QFETCH(int, height);
    const ViewProjection projection(m_iso, view);
    int64_t minX = std::numeric_limits<int64_t>::max(), maxX = std::numeric_limits<int64_t>::min();
    int64_t minY = minX, maxY = maxX;
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}}) {
        const WidePoint p = projection.project(x, y, -2);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    QCOMPARE(maxX - minX, width);
    QCOMPARE(maxY - minY, height);
}

// A circle of radius 0.5 mm: every point within half a unit (0.005 mm) of
// the true one, and a 0.2 mm step is 0.2 mm of units, not nothing.
void tst_ViewProjection::subMillimetreDetailsKeepTheirShape() {
    const ViewProjection top(m_iso, PlaneView::Top);
    for (int degree = 0; degree < 360; ++degree) {
        const double a = degree * M_PI / 180;
        const WidePoint p = top.project(0.5 * std::cos(a), 0.5 * std::sin(a), 0);
        QVERIFY(std::abs(p.x - 0.5 * kUnits * std::cos(a)) <= 0.5);
        QVERIFY(std::abs(p.y + 0.5 * kUnits * std::sin(a)) <= 0.5);
    }
    QCOMPARE(top.project(10.2, 0, 0).x - top.project(10, 0, 0).x, kUnits / 5);
    QCOMPARE(top.project(-0.4 / kUnits, 0, 0).x, 0);
    QCOMPARE(top.project(-0.6 / kUnits, 0, 0).x, -1); // rounded, not truncated
}

// Fine units reach far beyond 32 bits (214 m): 1e12 mm is 1e16 units.
void tst_ViewProjection::saturates() {
    const ViewProjection front(m_iso, PlaneView::Front);
    QCOMPARE(front.project(1e12, 0, -1e12).x, int64_t{10'000'000'000'000'000});
    QCOMPARE(front.project(-1e12, 0, 1e12).y, int64_t{-10'000'000'000'000'000});
    QCOMPARE(front.project(1e300, 0, -1e300).x, ViewProjection::kMaxFineUnits);
    QCOMPARE(front.project(-1e300, 0, 1e300).y, -ViewProjection::kMaxFineUnits);
    QCOMPARE(front.project(std::nan(""), 0, 0).x, 0);
}

QTEST_APPLESS_MAIN(tst_ViewProjection)
#include "tst_ViewProjection.moc"
