// Coarser levels of detail: runs of short segments merge, pens and long
// segments stay.
#include "geometry/ChainMerging.h"

#include <QTest>

using Points = std::vector<std::array<float, 3>>;
using Kinds = std::vector<uint8_t>;
using Kept = std::vector<uint32_t>;

Q_DECLARE_METATYPE(Points)
Q_DECLARE_METATYPE(Kinds)
Q_DECLARE_METATYPE(Kept)

class tst_ChainMerging : public QObject {
    Q_OBJECT
private slots:
    void merges_data();
    void merges();
};

void tst_ChainMerging::merges_data() {
    QTest::addColumn<Points>("points");
    QTest::addColumn<Kinds>("kinds");
    QTest::addColumn<float>("tolerance");
    QTest::addColumn<Kept>("kept");
    QTest::newRow("empty") << Points{} << Kinds{} << 1.0f << Kept{};
    QTest::newRow("one point") << Points{{0, 0, 0}} << Kinds{0} << 1.0f << Kept{0};
    QTest::newRow("one short segment stays")
        << Points{{0, 0, 0}, {0.1f, 0, 0}} << Kinds{0, 1} << 1.0f << Kept{0, 1};
    QTest::newRow("short steps merge until the tolerance")
        << Points{{0, 0, 0}, {0.4f, 0, 0}, {0.8f, 0, 0}, {1.2f, 0, 0}, {1.6f, 0, 0}, {2.0f, 0, 0}}
        << Kinds{0, 1, 1, 1, 1, 1} << 1.0f << Kept{0, 3, 5};
    QTest::newRow("long segments all stay") << Points{{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {5, 5, 5}}
                                            << Kinds{0, 1, 1, 1} << 1.0f << Kept{0, 1, 2, 3};
    QTest::newRow("a change of pen keeps its corner")
        << Points{{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}, {0.3f, 0, 0}} << Kinds{0, 1, 2, 2} << 1.0f
        << Kept{0, 1, 3};
    QTest::newRow("distance counts in depth too")
        << Points{{0, 0, 0}, {0, 0, 0.6f}, {0, 0, 1.2f}, {0, 0, 1.3f}} << Kinds{0, 1, 1, 1} << 1.0f
        << Kept{0, 2, 3};
}

void tst_ChainMerging::merges() {
    QFETCH(Points, points);
    QFETCH(Kinds, kinds);
    QFETCH(float, tolerance);
    QFETCH(Kept, kept);
    QCOMPARE(mergeShortSegments(points, kinds, tolerance), kept);
}

QTEST_APPLESS_MAIN(tst_ChainMerging)
#include "tst_ChainMerging.moc"
