// The grid must offer every item whose chain passes through a box: checked
// against the plain answer for many lines of every slope and length.
#include "geometry/PickGrid.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <set>
#include <span>

namespace {

using Chain = std::vector<WidePoint>;

// Whether the segment a-b meets the box, by clipping it (Liang-Barsky).
bool meets(WidePoint a, WidePoint b, WidePoint min, WidePoint max) {
    double t0 = 0, t1 = 1;
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {double(a.x) - min.x, double(max.x) - a.x, double(a.y) - min.y,
                        double(max.y) - a.y};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    return t0 <= t1;
}

bool chainMeets(const Chain& chain, WidePoint min, WidePoint max) {
    if (chain.size() == 1)
        return meets(chain[0], chain[0], min, max);
    for (size_t k = 1; k < chain.size(); ++k)
        if (meets(chain[k - 1], chain[k], min, max))
            return true;
    return false;
}

} // namespace

class tst_PickGrid : public QObject {
    Q_OBJECT
private slots:
    void offersEveryItemThroughTheBox_data();
    void offersEveryItemThroughTheBox();
    void noItemsNoneOffered();
};

void tst_PickGrid::offersEveryItemThroughTheBox_data() {
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("span"); // how far a chain reaches, picture units
    QTest::addColumn<int>("points");
    QTest::newRow("short lines") << 2000 << 50 << 2;
    QTest::newRow("long lines across the grid") << 300 << 100000 << 2;
    QTest::newRow("lines of every length, built on several threads") << 200000 << 60000 << 2;
    QTest::newRow("chains of many points") << 300 << 2000 << 40;
    QTest::newRow("points alone") << 500 << 0 << 1;
    QTest::newRow("few items, huge extent") << 3 << 2000000000 << 2;
}

void tst_PickGrid::offersEveryItemThroughTheBox() {
    QFETCH(int, items);
    QFETCH(int, span);
    QFETCH(int, points);
    QRandomGenerator random(uint(items * 31 + points));
    const auto coordinate = [&](int around) {
        const qint64 v = around + random.bounded(-qint64(span) / 2 - 1, qint64(span) / 2 + 1);
        return int32_t(std::clamp<qint64>(v, INT32_MIN, INT32_MAX));
    };
    std::vector<Chain> chains(static_cast<size_t>(items));
    for (Chain& chain : chains) {
        WidePoint p{int32_t(random.bounded(-100000, 100000)),
                       int32_t(random.bounded(-50000, 50000))};
        for (int k = 0; k < points; ++k) {
            chain.push_back(p);
            p = {coordinate(p.x), coordinate(p.y)};
        }
    }
    PictureBox box;
    for (const Chain& chain : chains)
        for (const WidePoint& p : chain)
            box.include(p);
    const std::optional<PickGrid> grid =
        PickGrid::build(chains.size(), box, [&](size_t i, Chain& out) { out = chains[i]; });
    QVERIFY(grid);
    for (int query = 0; query < 300; ++query) {
        const WidePoint min{int32_t(random.bounded(-120000, 120000)),
                               int32_t(random.bounded(-70000, 70000))};
        const int size = random.bounded(0, 3000);
        const WidePoint max{min.x + size, min.y + size};
        std::set<size_t> offered;
        grid->visitCells(min, max, [&](const PickGrid::Cell& cell, const PickGrid::Area&) {
            grid->visitPieces(cell, [&](uint32_t item, const PickGrid::Area& piece) {
                // The piece's box must hold what passes through the box.
                if (piece.right >= min.x && piece.left <= max.x && piece.bottom >= min.y &&
                    piece.top <= max.y)
                    offered.insert(item);
            });
        });
        for (size_t i = 0; i < chains.size(); ++i)
            if (chainMeets(chains[i], min, max) && !offered.count(i))
                QFAIL(qPrintable(
                    QStringLiteral("item %1 not offered at query %2").arg(i).arg(query)));
    }
}

void tst_PickGrid::noItemsNoneOffered() {
    const std::optional<PickGrid> grid = PickGrid::build(4, {}, [](size_t, Chain&) {});
    QVERIFY(grid);
    bool any = false;
    grid->visitCells({INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX},
                     [&](const PickGrid::Cell&, const PickGrid::Area&) { any = true; });
    QVERIFY(!any);
}

QTEST_APPLESS_MAIN(tst_PickGrid)
#include "tst_PickGrid.moc"
