#include "cli/MachiningFiguresJson.h"
#include "support/HandMadePath.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

const MachiningOptions kDefaults;

QJsonObject parsed(const std::string& json) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    if (error.error != QJsonParseError::NoError)
        qWarning() << error.errorString();
    return doc.object();
}

} // namespace

class tst_MachiningFiguresJson : public QObject {
    Q_OBJECT
private slots:
    void timedProgram();
    void partlyKnownTimesAndMissingFigures();
};

void tst_MachiningFiguresJson::timedProgram() {
    const ToolPath path = HandMadePath()
                              .toolChange(5)
                              .onLine(1)
                              .spindle(1000)
                              .feed(150)
                              .rapid({0, 0, 3})
                              .line({-7.5, 0, 3})
                              .dwell(0.5)
                              .diagnostic(1, Diagnostic::Kind::Error)
                              .path();
    const std::string json = machiningFiguresJson(MachiningFigures::compute(path, 3, kDefaults));
    QCOMPARE(QString::fromStdString(json),
             QString("{\"lines\":3,\"moves\":{\"rapid\":1,\"feed\":1,\"arc\":0},"
                     "\"diagnostic_lines\":{\"error\":1,\"note\":0},"
                     "\"extents\":{\"min\":[-7.5,0,0],\"max\":[0,0,3],\"size\":[7.5,0,3]},"
                     "\"cutting_extents\":{\"min\":[-7.5,0,3],\"max\":[0,0,3],"
                     "\"size\":[7.5,0,0]},"
                     "\"length_mm\":{\"rapid\":3,\"feed\":7.5,\"feed_unknown\":0},"
                     "\"time_s\":{\"total\":13.536,\"rapid\":0.036,\"feed\":3,\"dwell\":0.5,"
                     "\"tool_change\":10,\"complete\":true},"
                     "\"tools\":[{\"tool\":5,\"line\":1}],"
                     "\"feed_range\":[150,150],\"spindle_range\":[1000,1000]}\n"));
    QVERIFY(!parsed(json).isEmpty());
}

// A time only partly known gives its known part and says it is not complete;
// figures that do not exist are null.
void tst_MachiningFiguresJson::partlyKnownTimesAndMissingFigures() {
    const ToolPath partial = HandMadePath().line({10, 0, 0}).feed(100).line({20, 0, 0}).path();
    QJsonObject o = parsed(machiningFiguresJson(MachiningFigures::compute(partial, 2, kDefaults)));
    QJsonObject time = o["time_s"].toObject();
    QCOMPARE(time["total"].toDouble(), 6.0);
    QCOMPARE(time["feed"].toDouble(), 6.0);
    QCOMPARE(time["complete"], QJsonValue(false));
    QCOMPARE(time["rapid"].toDouble(), 0.0);
    QCOMPARE(o["length_mm"].toObject()["feed_unknown"].toDouble(), 10.0);
    QCOMPARE(o["cutting_extents"].toObject()["min"].toArray(), QJsonArray({0, 0, 0}));
    QVERIFY(o["spindle_range"].isNull());

    const ToolPath rapidsOnly = HandMadePath().rapid({0, 0, 5}).path();
    o = parsed(machiningFiguresJson(MachiningFigures::compute(rapidsOnly, 1, kDefaults)));
    QVERIFY(o["extents"].isObject());
    QVERIFY(o["cutting_extents"].isNull());
    QCOMPARE(o["time_s"].toObject()["complete"], QJsonValue(true));

    o = parsed(machiningFiguresJson(MachiningFigures::compute({}, 0, kDefaults)));
    QVERIFY(o["extents"].isNull());
    QVERIFY(o["cutting_extents"].isNull());
    QVERIFY(o["feed_range"].isNull());
    QCOMPARE(o["time_s"].toObject()["total"].toDouble(-1), 0.0);
    QCOMPARE(o["tools"].toArray().size(), 0);
}

QTEST_APPLESS_MAIN(tst_MachiningFiguresJson)
#include "tst_MachiningFiguresJson.moc"
