#include "CliRun.h"
#include "JsonKeys.h"

#include "geometry/Projector.h"
#include "document/CTarvikDoc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

double number(const QJsonValue& v) {
    if (v.isString()) {
        const QString s = v.toString();
        return s == "inf" ? qInf() : s == "-inf" ? -qInf() : qQNaN();
    }
    return v.toDouble();
}

} // namespace

class tst_RecordsCommand : public QObject {
    Q_OBJECT
private slots:
    void printsEveryRecordExactly();
    void summaryOnly();
    void failures_data();
    void failures();
};

void tst_RecordsCommand::printsEveryRecordExactly() {
    const QString path = QStringLiteral(DOVRELIN_FIXTURES "/records-mixed.ncd");
    const CliRun run = runCli({"records", path});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    const QList<QByteArray> lines = run.out.trimmed().split('\n');

    const std::unique_ptr<CTarvikDoc> owned =
        CTarvikDoc::read(path.toStdString(), Projector::standard());
    QVERIFY(owned);
    const CTarvikDoc& doc = *owned;
    QCOMPARE(lines.size(), int(doc.m_moves.size()) + 1);

    QCOMPARE(keysInOrder(lines[0]),
             QStringList({"lines", "current", "max_x", "min_y", "min_z", "corners"}));
    const QJsonObject summary = QJsonDocument::fromJson(lines[0]).object();
    QCOMPARE(summary["lines"].toInt(), 6);
    QCOMPARE(summary["current"].toInt(), 5);
    QCOMPARE(summary["max_x"].toString(), QString("inf"));
    QCOMPARE(summary["min_z"].toDouble(), -2.0);
    QCOMPARE(summary["corners"].toArray()[1].toArray()[0].toInt(), doc.m_ptCorner[1].x);

    const QStringList lineKeys{"i", "type", "start", "end"};
    const QStringList arcKeys{"i", "type",   "center",      "cx",    "cy",
                              "z", "radius", "start_angle", "sweep", "step"};
    for (int i = 0; i < int(doc.m_moves.size()); ++i) {
        const MoveRecord& rec = doc.m_moves[i];
        const QByteArray& text = lines[i + 1];
        const QJsonObject o = QJsonDocument::fromJson(text).object();
        QCOMPARE(o["i"].toInt(), i);
        QCOMPARE(o["type"].toInt(), int(rec.type));
        if (rec.type == MOVE_NONE) {
            QCOMPARE(keysInOrder(text), QStringList({"i", "type"}));
        } else if (rec.isArc()) {
            QCOMPARE(keysInOrder(text), arcKeys);
            // Shortest round-trip form: every double reads back bit for bit.
            QCOMPARE(number(o["cx"]), rec.centerX);
            QCOMPARE(number(o["cy"]), rec.centerY);
            QCOMPARE(number(o["start_angle"]), rec.startAngle);
            QCOMPARE(number(o["sweep"]), rec.sweepAngle);
            QCOMPARE(number(o["step"]), rec.angleStep);
            QCOMPARE(o["center"].toArray()[1].toInt(), rec.centerPt.y);
        } else {
            QCOMPARE(keysInOrder(text), lineKeys);
            QCOMPARE(o["end"].toArray()[0].toInt(), rec.endPt.x);
            QCOMPARE(o["start"].toArray()[1].toInt(), rec.startPt.y);
        }
    }
}

void tst_RecordsCommand::summaryOnly() {
    const CliRun run = runCli({"records", "--summary", DOVRELIN_EXAMPLES "/contour.ncd"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.count('\n'), 1);
    QCOMPARE(QJsonDocument::fromJson(run.out).object()["lines"].toInt(), 19);
}

void tst_RecordsCommand::failures_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("named");
    QTest::newRow("missing file") << QStringList{"records", "/nonexistent/part.ncd"}
                                  << "/nonexistent/part.ncd";
    QTest::newRow("directory") << QStringList{"records", DOVRELIN_FIXTURES} << DOVRELIN_FIXTURES;
    QTest::newRow("bad option") << QStringList{"records", "--bogus", "x.ncd"} << "--bogus";
    QTest::newRow("no file") << QStringList{"records"} << "records";
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << "frobnicate";
}

void tst_RecordsCommand::failures() {
    QFETCH(QStringList, args);
    QFETCH(QString, named);
    verifyRefusal(runCli(args), named);
}

QTEST_APPLESS_MAIN(tst_RecordsCommand)
#include "tst_RecordsCommand.moc"
