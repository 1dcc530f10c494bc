// Well-formed UTF-8 as the list window decodes it: the same answer as Qt's
// own check, for each kind of fault, at the start, inside and at the end of
// an ASCII run that is read eight bytes at a time.
#include "program/Utf8Validity.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QTest>

class tst_Utf8Validity : public QObject {
    Q_OBJECT
private slots:
    void validity_data();
    void validity();
};

void tst_Utf8Validity::validity_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("ASCII with NUL and controls") << QByteArray("G0 X1\0\x1a\x7f", 8) << true;
    QTest::newRow("two bytes") << QByteArray("\xc2\x80 \xdf\xbf") << true;
    QTest::newRow("three bytes") << QByteArray("\xe0\xa0\x80\xe3\x81\x82\xef\xbf\xbf") << true;
    QTest::newRow("below the surrogates") << QByteArray("\xed\x9f\xbf") << true;
    QTest::newRow("four bytes") << QByteArray("\xf0\x90\x80\x80\xf4\x8f\xbf\xbf") << true;
    QTest::newRow("overlong two") << QByteArray("\xc1\xbf") << false;
    QTest::newRow("overlong three") << QByteArray("\xe0\x9f\xbf") << false;
    QTest::newRow("overlong four") << QByteArray("\xf0\x8f\xbf\xbf") << false;
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << false;
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
    QTest::newRow("lead F5") << QByteArray("\xf5\x80\x80\x80") << false;
    QTest::newRow("stray continuation") << QByteArray("abc\x80") << false;
    QTest::newRow("third byte not a continuation") << QByteArray("\xe3\x81(") << false;
    QTest::newRow("cut short at the end") << QByteArray("G0 X1 (\xe3\x81") << false;
    QTest::newRow("Shift-JIS") << QByteArray("(\x83\x65\x83\x58\x83\x67)") << false;
    const QByteArray run(20, 'A');
    QTest::newRow("fault after a long run") << run + "\xff" + run << false;
    QTest::newRow("character after a long run") << run + "\xe3\x81\x82" + run << true;
    QTest::newRow("cut short after a long run") << run + "\xf0\x90\x80" << false;
}

void tst_Utf8Validity::validity() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QCOMPARE(isValidUtf8(std::string_view(bytes.constData(), size_t(bytes.size()))), valid);
    QCOMPARE(QByteArrayView(bytes).isValidUtf8(), valid);
}

QTEST_APPLESS_MAIN(tst_Utf8Validity)
#include "tst_Utf8Validity.moc"
