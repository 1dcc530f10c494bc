// What the 3D view uploads: one chain of points relative to the program's
// centre, arcs as the chords every view draws, gaps not drawn, the moves up
// to the current one as a prefix of every level, and coarser levels within
// their budget that keep every change of pen.
#include "PathMoves.h"

#include "view/FreeViewGeometry.h"

#include <QTest>

#include <cmath>

namespace {

using Vertex = FreeViewGeometry::Vertex;

Vector3 absolute(const FreeViewGeometry& g, const Vertex& v) {
    return g.origin() + Vector3{v.position[0], v.position[1], v.position[2]};
}

// A zigzag of n short feed moves along X with a rapid every 100th.
ToolPath zigzag(int n) {
    ToolPath path;
    Point3 at{};
    for (int i = 0; i < n; ++i) {
        const Point3 next{at.x + 0.01, i % 2 ? 0.0 : 0.005, 0};
        path.moves.push_back(
            pathMove(i % 100 == 99 ? MoveKind::Rapid : MoveKind::Feed, at, next, i));
        at = next;
    }
    return path;
}

} // namespace

class tst_FreeViewGeometry : public QObject {
    Q_OBJECT
private slots:
    void farProgramKeepsItsPrecision();
    void arcsAsOneDegreeChords();
    void aGapIsNotDrawn();
    void rapidDashesRestartAtEachRunOfRapids();
    void coarserLevelsWithinTheirBudget();
};

void tst_FreeViewGeometry::farProgramKeepsItsPrecision() {
    ToolPath path;
    path.moves.push_back(pathMove(MoveKind::Rapid, {}, {150000, -90000, 10}));
    path.moves.push_back(
        pathMove(MoveKind::Feed, {150000, -90000, 10}, {150000.001, -90000.002, 10}));
    const FreeViewGeometry g(path, 1000);
    const std::vector<Vertex>& v = g.levels()[0].vertices;
    QCOMPARE(v.size(), size_t(3));
    const Vector3 last = absolute(g, v[2]);
    QVERIFY(std::fabs(last.x - 150000.001) < 1e-5 && std::fabs(last.y + 90000.002) < 1e-5);
    QCOMPARE(v[2].kind, uint8_t(FreeViewGeometry::kFeed));
    QCOMPARE(v[1].kind, uint8_t(FreeViewGeometry::kRapid));
}

// A half circle of radius 10: 180 chords, every point on the circle, the
// last exactly at the end.
void tst_FreeViewGeometry::arcsAsOneDegreeChords() {
    ToolPath path;
    PathMove arc = pathMove(MoveKind::Arc, {}, {20, 0, 0});
    arc.centre = {10, 0, 0};
    arc.rotation = 1;
    path.moves.push_back(arc);
    const FreeViewGeometry g(path, 1000);
    const std::vector<Vertex>& v = g.levels()[0].vertices;
    QCOMPARE(v.size(), size_t(181));
    for (const Vertex& p : v) {
        const Vector3 at = absolute(g, p);
        QVERIFY(std::fabs(std::hypot(at.x - 10, at.y) - 10) < 1e-4);
    }
    QCOMPARE(absolute(g, v.back()).x, 20.0);
    QCOMPARE(g.pointsUpTo(0, 0), size_t(181));
}

void tst_FreeViewGeometry::aGapIsNotDrawn() {
    ToolPath path;
    path.moves.push_back(pathMove(MoveKind::Feed, {}, {10, 0, 0}));
    path.moves.push_back(pathMove(MoveKind::Feed, {10, 5, 0}, {20, 5, 0}));
    const FreeViewGeometry g(path, 1000);
    const std::vector<Vertex>& v = g.levels()[0].vertices;
    QCOMPARE(v.size(), size_t(4));
    QCOMPARE(v[0].kind, uint8_t(FreeViewGeometry::kJump));
    QCOMPARE(v[2].kind, uint8_t(FreeViewGeometry::kJump));
    QCOMPARE(g.pointsUpTo(0, -1), size_t(0));
    QCOMPARE(g.pointsUpTo(0, 0), size_t(2));
    QCOMPARE(g.pointsUpTo(0, 1), size_t(4));
}

void tst_FreeViewGeometry::rapidDashesRestartAtEachRunOfRapids() {
    ToolPath path;
    path.moves.push_back(pathMove(MoveKind::Rapid, {}, {3, 4, 0}));
    path.moves.push_back(pathMove(MoveKind::Rapid, {3, 4, 0}, {3, 4, 12}));
    path.moves.push_back(pathMove(MoveKind::Feed, {3, 4, 12}, {0, 0, 12}));
    path.moves.push_back(pathMove(MoveKind::Rapid, {0, 0, 12}, {0, 0, 14}));
    const FreeViewGeometry g(path, 1000);
    const std::vector<Vertex>& v = g.levels()[0].vertices;
    QCOMPARE(v[1].along, 5.0f);
    QCOMPARE(v[2].along, 17.0f);
    QCOMPARE(v[3].along, 0.0f);
    QCOMPARE(v[4].along, 2.0f);
}

void tst_FreeViewGeometry::coarserLevelsWithinTheirBudget() {
    const ToolPath path = zigzag(20000);
    const FreeViewGeometry g(path, 2000);
    QVERIFY(g.levels().size() > 1);
    const size_t level = g.levelWithin(2000);
    QVERIFY(level > 0);
    const FreeViewGeometry::Level& coarse = g.levels()[level];
    QVERIFY(coarse.vertices.size() <= 2001);
    // Every rapid's pen change survives: the rapid segments are all there.
    size_t rapids = 0;
    for (const Vertex& v : coarse.vertices)
        rapids += v.kind == FreeViewGeometry::kRapid;
    QCOMPARE(rapids, size_t(200));
    // Stepping shows a growing prefix that ends with the whole level.
    size_t before = 0;
    for (int current : {0, 99, 5000, 19998, 19999}) {
        const size_t shown = g.pointsUpTo(level, current);
        QVERIFY(shown >= before);
        before = shown;
    }
    QCOMPARE(before, coarse.vertices.size());
    QCOMPARE(g.levelWithin(100000), size_t(0));
}

QTEST_APPLESS_MAIN(tst_FreeViewGeometry)
#include "tst_FreeViewGeometry.moc"
