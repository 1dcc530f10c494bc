// The owner of a program's current move: one call sets it and tells every
// listener but the one that asked.
#include "document/CurrentMove.h"

#include <QtTest>

class tst_CurrentMove : public QObject {
    Q_OBJECT
private slots:
    void everyoneButTheAskerIsTold_data();
    void everyoneButTheAskerIsTold();
    void listenersMayLeaveWhileTold();
};

void tst_CurrentMove::everyoneButTheAskerIsTold_data() {
    QTest::addColumn<int>("asker"); // index of the listener that sets it; -1 none
    QTest::addColumn<QStringList>("told");
    QTest::newRow("nobody asks") << -1 << QStringList{"list 4 12", "dialog 4 12", "times 4 12"};
    QTest::newRow("the dialog asks") << 1 << QStringList{"list 4 12", "times 4 12"};
    QTest::newRow("the list asks") << 0 << QStringList{"dialog 4 12", "times 4 12"};
}

void tst_CurrentMove::everyoneButTheAskerIsTold() {
    QFETCH(int, asker);
    QFETCH(QStringList, told);
    int current = -1;
    CurrentMove position(current);
    QStringList heard;
    std::vector<CurrentMove::ListenerId> ids;
    for (const QString& name : {QStringLiteral("list"), QStringLiteral("dialog"), QStringLiteral("times")})
        ids.push_back(position.listen([&heard, name](int move, std::optional<int> line) {
            heard << QStringLiteral("%1 %2 %3").arg(name).arg(move).arg(line.value_or(-2));
        }));
    position.set(4, 12, asker < 0 ? CurrentMove::kNobody : ids[size_t(asker)]);
    QCOMPARE(current, 4);
    QCOMPARE(position.move(), 4);
    QCOMPARE(heard, told);

    // A move that leaves the mark alone says so; one that stopped listening hears nothing.
    heard.clear();
    position.forget(ids[1]);
    position.set(-1, std::nullopt);
    QCOMPARE(heard, (QStringList{"list -1 -2", "times -1 -2"}));
}

// A list window closed while it is told, by itself or by another listener,
// is told nothing more.
void tst_CurrentMove::listenersMayLeaveWhileTold() {
    int current = 0;
    CurrentMove position(current);
    QStringList heard;
    CurrentMove::ListenerId first = 0, second = 0;
    first = position.listen([&](int, std::optional<int>) {
        heard << "first";
        position.forget(first);
        position.forget(second);
    });
    second = position.listen([&](int, std::optional<int>) { heard << "second"; });
    position.listen([&](int, std::optional<int>) { heard << "third"; });
    position.set(1, 1);
    position.set(2, 2);
    QCOMPARE(heard, (QStringList{"first", "third", "third"}));
}

QTEST_APPLESS_MAIN(tst_CurrentMove)
#include "tst_CurrentMove.moc"
