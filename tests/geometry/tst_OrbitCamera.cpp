// The free view's camera: directions, drags, the wheel's zoom about the
// pointer, the fit, the rays of pixels and the clip matrix the graphics card
// draws with.
#include "geometry/OrbitCamera.h"
#include "geometry/Projector.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(Vector3)

namespace {

constexpr double kNear = 1e-6;

bool near(double a, double b, double tolerance = kNear) {
    return std::fabs(a - b) <= tolerance * std::fmax(1.0, std::fabs(b));
}

OrbitCamera camera(OrbitDirection direction, bool perspective = false) {
    OrbitCamera c;
    c.setClient(400, 300);
    c.setDirection(direction);
    c.setTarget({10, 20, 30});
    c.setScale(2);
    c.setPerspective(perspective);
    return c;
}

// The pixel of p through the clip matrix, as the graphics card maps it.
QPointF throughMatrix(const OrbitCamera& c, Vector3 p, Vector3 origin) {
    const std::array<float, 16> m = c.clipMatrix(origin, 1000);
    const Vector3 q = p - origin;
    double clip[4];
    for (int i = 0; i < 4; ++i)
        clip[i] = m[i] * q.x + m[4 + i] * q.y + m[8 + i] * q.z + m[12 + i];
    return {c.clientWidth() / 2.0 * (1 + clip[0] / clip[3]),
            c.clientHeight() / 2.0 * (1 - clip[1] / clip[3])};
}

} // namespace

class tst_OrbitCamera : public QObject {
    Q_OBJECT
private slots:
    void namedDirections_data();
    void namedDirections();
    void axonometricDirection();
    void sidewaysDragTurnsAboutZ();
    void tiltStopsAtStraightDownAndUp();
    void zoomKeepsThePointUnderThePointer_data();
    void zoomKeepsThePointUnderThePointer();
    void panMovesWithThePointer();
    void fitShowsTheBoxWithMargins_data();
    void fitShowsTheBoxWithMargins();
    void rayOfAPixelRunsThroughWhatItShows_data();
    void rayOfAPixelRunsThroughWhatItShows();
    void matrixAgreesWithToPixel_data();
    void matrixAgreesWithToPixel();
};

// From each named direction, +X and the third axis land where the picture's
// rule puts them (pixels from the centre, y down).
void tst_OrbitCamera::namedDirections_data() {
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<double>("elevation");
    QTest::addColumn<Vector3>("point");
    QTest::addColumn<QPointF>("offset");
    QTest::newRow("from above: X right") << 0.0 << 90.0 << Vector3{5, 0, 0} << QPointF(10, 0);
    QTest::newRow("from above: Y up") << 0.0 << 90.0 << Vector3{0, 5, 0} << QPointF(0, -10);
    QTest::newRow("from above: Z along the view")
        << 0.0 << 90.0 << Vector3{0, 0, 5} << QPointF(0, 0);
    QTest::newRow("from the front: X right") << 0.0 << 0.0 << Vector3{5, 0, 0} << QPointF(10, 0);
    QTest::newRow("from the front: Z up") << 0.0 << 0.0 << Vector3{0, 0, 5} << QPointF(0, -10);
    QTest::newRow("from the front: Y along") << 0.0 << 0.0 << Vector3{0, 5, 0} << QPointF(0, 0);
    QTest::newRow("from the right: Y right") << 90.0 << 0.0 << Vector3{0, 5, 0} << QPointF(10, 0);
    QTest::newRow("from the right: Z up") << 90.0 << 0.0 << Vector3{0, 0, 5} << QPointF(0, -10);
    QTest::newRow("from below: Y down") << 0.0 << -90.0 << Vector3{0, 5, 0} << QPointF(0, 10);
}

void tst_OrbitCamera::namedDirections() {
    QFETCH(double, azimuth);
    QFETCH(double, elevation);
    QFETCH(Vector3, point);
    QFETCH(QPointF, offset);
    for (bool perspective : {false, true}) {
        const OrbitCamera c = camera({azimuth, elevation}, perspective);
        const Vector3 centre = c.toPixel(c.target());
        QVERIFY(near(centre.x, 200) && near(centre.y, 150));
        if (perspective && offset.isNull())
            continue; // a point along the view still lands on the centre
        const Vector3 p = c.toPixel(c.target() + point);
        if (perspective) {
            // Off the target's depth only the direction on screen is fixed.
            QVERIFY(offset.x() == 0 ? near(p.x, 200) : (p.x - 200) * offset.x() > 0);
            QVERIFY(offset.y() == 0 ? near(p.y, 150) : (p.y - 150) * offset.y() > 0);
        } else {
            QVERIFY2(near(p.x, 200 + offset.x()) && near(p.y, 150 + offset.y()),
                     qPrintable(QStringLiteral("%1 %2").arg(p.x).arg(p.y)));
        }
    }
}

// The fixed picture looks from +X, -Y, +Z: the free view's 等角から looks
// the same way, so the picture's depth axis is the view's forward axis.
void tst_OrbitCamera::axonometricDirection() {
    const Projector iso = Projector::standard();
    const OrbitDirection d = OrbitDirection::ofProjector(iso);
    QVERIFY(d.azimuth > 0 && d.azimuth < 90);
    QVERIFY(d.elevation > 0 && d.elevation < 90);
    OrbitCamera c;
    c.setDirection(d);
    // A step along forward does not move the axonometric picture's point.
    double px0, py0, px1, py1;
    iso.projectExact(0, 0, 0, px0, py0);
    const Vector3 f = c.forward();
    iso.projectExact(f.x, f.y, f.z, px1, py1);
    QVERIFY(near(px0, px1, 1e-9) && near(py0, py1, 1e-9));
}

// 0.5° a pixel: 180 pixels to the right turn the picture by 90° about Z.
void tst_OrbitCamera::sidewaysDragTurnsAboutZ() {
    OrbitCamera c = camera({0, 90});
    c.orbit(180, 0);
    QVERIFY(near(c.direction().azimuth, 270));
    const Vector3 p = c.toPixel(c.target() + Vector3{5, 0, 0});
    // +X, right of the centre before, now points up the screen.
    QVERIFY2(near(p.x, 200) && near(p.y, 140),
             qPrintable(QStringLiteral("%1 %2").arg(p.x).arg(p.y)));
}

void tst_OrbitCamera::tiltStopsAtStraightDownAndUp() {
    OrbitCamera c = camera({30, 0});
    c.orbit(0, 500);
    QCOMPARE(c.direction().elevation, 90.0);
    c.orbit(0, -100);
    QCOMPARE(c.direction().elevation, 40.0);
    c.orbit(0, -1000);
    QCOMPARE(c.direction().elevation, -90.0);
    QCOMPARE(c.direction().azimuth, 30.0);
}

void tst_OrbitCamera::zoomKeepsThePointUnderThePointer_data() {
    QTest::addColumn<bool>("perspective");
    QTest::addColumn<double>("factor");
    QTest::newRow("orthographic in") << false << 1.25;
    QTest::newRow("orthographic out") << false << 1 / 1.25;
    QTest::newRow("perspective in") << true << 1.25;
}

void tst_OrbitCamera::zoomKeepsThePointUnderThePointer() {
    QFETCH(bool, perspective);
    QFETCH(double, factor);
    OrbitCamera c = camera({33, 40}, perspective);
    const Ray before = c.rayAt(321, 77);
    // The point where the pointer's ray meets the target's depth.
    const double t =
        dot(c.target() - before.origin, c.forward()) / dot(before.direction, c.forward());
    const Vector3 held = before.origin + before.direction * t;
    c.zoomAbout(321, 77, factor);
    QVERIFY(near(c.scale(), 2 * factor));
    const Vector3 p = c.toPixel(held);
    QVERIFY2(near(p.x, 321, 1e-9) && near(p.y, 77, 1e-9),
             qPrintable(QStringLiteral("%1 %2").arg(p.x).arg(p.y)));
}

void tst_OrbitCamera::panMovesWithThePointer() {
    OrbitCamera c = camera({120, -20});
    const Vector3 point{40, -7, 3};
    const Vector3 before = c.toPixel(point);
    c.pan(15, -9);
    const Vector3 after = c.toPixel(point);
    QVERIFY(near(after.x, before.x + 15) && near(after.y, before.y - 9));
}

// A far program fits from any direction: its box's corners inside the
// client with 5% margins, touching them on one axis.
void tst_OrbitCamera::fitShowsTheBoxWithMargins_data() {
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<double>("elevation");
    QTest::newRow("from above") << 0.0 << 90.0;
    QTest::newRow("from the front") << 0.0 << 0.0;
    QTest::newRow("axonometric") << 33.0 << 40.0;
    QTest::newRow("from below behind") << 200.0 << -60.0;
}

void tst_OrbitCamera::fitShowsTheBoxWithMargins() {
    QFETCH(double, azimuth);
    QFETCH(double, elevation);
    OrbitCamera c = camera({azimuth, elevation});
    Box3 box;
    box.include({150000, -90000, -40});
    box.include({150120, -89950, 15});
    c.fit(box);
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p =
            c.toPixel({corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                       corner & 4 ? box.max.z : box.min.z});
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    QVERIFY(minX >= 20 - 1e-6 && maxX <= 380 + 1e-6 && minY >= 15 - 1e-6 && maxY <= 285 + 1e-6);
    QVERIFY(near(minX, 20) || near(minY, 15));
    QVERIFY(near(minX + maxX, 400) && near(minY + maxY, 300));
}

// Every point on a pixel's ray draws on that pixel, ahead of the ray's start.
void tst_OrbitCamera::rayOfAPixelRunsThroughWhatItShows_data() {
    QTest::addColumn<bool>("perspective");
    QTest::newRow("orthographic") << false;
    QTest::newRow("perspective") << true;
}

void tst_OrbitCamera::rayOfAPixelRunsThroughWhatItShows() {
    QFETCH(bool, perspective);
    const OrbitCamera c = camera({250, 25}, perspective);
    const Ray ray = c.rayAt(57, 260);
    QVERIFY(near(length(ray.direction), 1));
    for (double t : {1e7 - 200, 1e7, 1e7 + 300}) {
        const double along = perspective ? t - 1e7 + length(c.eye() - c.target()) : t;
        const Vector3 p = c.toPixel(ray.origin + ray.direction * along);
        QVERIFY2(near(p.x, 57, 1e-6) && near(p.y, 260, 1e-6),
                 qPrintable(QStringLiteral("%1 %2").arg(p.x).arg(p.y)));
    }
}

// The graphics card's pixels are toPixel's, also for a program far from the
// machine origin drawn relative to its centre.
void tst_OrbitCamera::matrixAgreesWithToPixel_data() {
    QTest::addColumn<bool>("perspective");
    QTest::newRow("orthographic") << false;
    QTest::newRow("perspective") << true;
}

void tst_OrbitCamera::matrixAgreesWithToPixel() {
    QFETCH(bool, perspective);
    OrbitCamera c = camera({71, 12}, perspective);
    const Vector3 origin{150000, -90000, 0};
    c.setTarget(origin + Vector3{3, 4, 5});
    for (const Vector3 offset : {Vector3{0, 0, 0}, Vector3{20, -13, 7}, Vector3{-40, 2, -30}}) {
        const Vector3 p = origin + offset;
        const Vector3 expected = c.toPixel(p);
        const QPointF got = throughMatrix(c, p, origin);
        QVERIFY2(near(got.x(), expected.x, 1e-4) && near(got.y(), expected.y, 1e-4),
                 qPrintable(QStringLiteral("%1 %2 / %3 %4")
                                .arg(got.x())
                                .arg(got.y())
                                .arg(expected.x)
                                .arg(expected.y)));
    }
}

QTEST_APPLESS_MAIN(tst_OrbitCamera)
#include "tst_OrbitCamera.moc"
