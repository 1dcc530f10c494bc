#include "LineTesting.h"
#include "gcode/ParameterStore.h"

#include <QTest>

#include <array>

namespace {

// Reads a parameter the way a program line does.
double valueOf(const ParameterStore& store, const char* text) {
    const ValueReading reading = readText(store, text);
    if (!reading.ok)
        qFatal("%s: %s", text, englishText(reading.error).c_str());
    return reading.value;
}

bool isSet(const ParameterStore& store, const char* text) {
    return readText(store, text).ok;
}

// Runs one line of parameter settings, made together at its end.
void runSettings(ParameterStore& store, std::string_view line) {
    const ExpressionReader reader(store);
    std::vector<ParameterAssignment> assignments;
    LineError error;
    size_t pos = 0;
    while (pos < line.size()) {
        if (!reader.readAssignment(line, pos, assignments, error))
            qFatal("%s: %s", std::string(line).c_str(), englishText(error).c_str());
        while (pos < line.size() && line[pos] == ' ')
            ++pos;
    }
    store.apply(assignments);
}

} // namespace

class tst_ParameterStore : public QObject {
    Q_OBJECT
private slots:
    void callFramesKeepTheCallersParameters();
    void namedLocalsBelongToTheirCall();
    void returnedValues();
    void offsetsAreParameters();
};

void tst_ParameterStore::callFramesKeepTheCallersParameters() {
    ParameterStore store;
    runSettings(store, "#1=1 #2=2 #3=3 #30=30 #31=31");
    const std::array<double, 2> arguments{10, 20};
    store.enterCall(arguments);
    QCOMPARE(store.callLevel(), 1);
    QCOMPARE(valueOf(store, "#1"), 10.0);
    QCOMPARE(valueOf(store, "#2"), 20.0);
    QCOMPARE(valueOf(store, "#3"), 3.0); // beyond the arguments: the caller's value
    QCOMPARE(valueOf(store, "#<_call_level>"), 1.0);
    runSettings(store, "#1=99 #3=98 #30=97 #31=4");

    QVERIFY(store.leaveCall(std::nullopt));
    QCOMPARE(store.callLevel(), 0);
    QCOMPARE(valueOf(store, "#1"), 1.0);
    QCOMPARE(valueOf(store, "#3"), 3.0);
    QCOMPARE(valueOf(store, "#30"), 30.0);
    QCOMPARE(valueOf(store, "#31"), 4.0); // #31 and up are global
    QVERIFY(!store.leaveCall(std::nullopt));
}

void tst_ParameterStore::namedLocalsBelongToTheirCall() {
    ParameterStore store;
    runSettings(store, "#<depth>=1 #<_width>=2");
    store.enterCall({});
    QVERIFY(!isSet(store, "#<depth>"));
    QCOMPARE(valueOf(store, "EXISTS[#<depth>]"), 0.0);
    QCOMPARE(valueOf(store, "#<_width>"), 2.0);
    runSettings(store, "#<depth>=5 #<_width>=3 #<inner>=1");
    store.enterCall({});
    QVERIFY(!isSet(store, "#<depth>")); // not the caller's either
    QVERIFY(store.leaveCall(std::nullopt));
    QCOMPARE(valueOf(store, "#<depth>"), 5.0);
    QVERIFY(store.leaveCall(std::nullopt));

    QCOMPARE(valueOf(store, "#<depth>"), 1.0);
    QCOMPARE(valueOf(store, "#<_width>"), 3.0);
    QVERIFY(!isSet(store, "#<inner>")); // gone with its call
}

void tst_ParameterStore::returnedValues() {
    ParameterStore store;
    store.enterCall({});
    QVERIFY(store.leaveCall(7.5));
    QCOMPARE(valueOf(store, "#<_value>"), 7.5);
    QCOMPARE(valueOf(store, "#<_value_returned>"), 1.0);
    // The next call clears them; a call that returns nothing leaves them clear.
    store.enterCall({});
    QCOMPARE(valueOf(store, "#<_value>"), 0.0);
    QCOMPARE(valueOf(store, "#<_value_returned>"), 0.0);
    QVERIFY(store.leaveCall(std::nullopt));
    QCOMPARE(valueOf(store, "#<_value_returned>"), 0.0);
}

void tst_ParameterStore::offsetsAreParameters() {
    ParameterStore store;
    // What G10, G28.1, G30.1 and G92 set is read back through the numbers...
    store.setWorkOffset(2, {1, 2, 3});
    store.setG28Position({4, 5, 6});
    store.setG30Position({7, 8, 9});
    store.setG92Offset({-1, -2, -3});
    store.setG92Applied(true);
    QCOMPARE(valueOf(store, "#5241"), 1.0);
    QCOMPARE(valueOf(store, "#5243"), 3.0);
    QCOMPARE(valueOf(store, "#5161"), 4.0);
    QCOMPARE(valueOf(store, "#5186"), 0.0); // C of G30: not set
    QCOMPARE(valueOf(store, "#5183"), 9.0);
    QCOMPARE(valueOf(store, "#5212"), -2.0);
    QCOMPARE(valueOf(store, "#5210"), 1.0);
    QCOMPARE(store.workOffset(1), (Point3{0, 0, 0}));

    // ...and what a program assigns there moves them.
    runSettings(store, "#5381=11 #5382=12 #5383=13 #5220=3 #5210=0");
    QCOMPARE(store.workOffset(9), (Point3{11, 12, 13}));
    QCOMPARE(store.coordinateSystem(), 3);
    QCOMPARE(valueOf(store, "#<_coord_system>"), 560.0);
    QVERIFY(!store.g92Applied());
    runSettings(store, "#5220=42");
    QCOMPARE(valueOf(store, "#<_coord_system>"), 593.0); // never beyond G59.3
}

QTEST_APPLESS_MAIN(tst_ParameterStore)
#include "tst_ParameterStore.moc"
