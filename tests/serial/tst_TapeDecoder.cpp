// What a control punches out, turned into the program it carries.
#include "../support/ByteLiteral.h"
#include "EiaPunch.h"
#include "serial/EiaCode.h"
#include "serial/TapeDecoder.h"

#include <QTest>

#include <bit>

namespace {

// Even parity in bit 7, as an ISO punch on a 7-bit-plus-parity line sends.
QByteArray withEvenParity(const QByteArray& text) {
    QByteArray out = text;
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::popcount(byte) % 2 != 0)
            c = static_cast<char>(byte | 0x80);
    }
    return out;
}

std::string decode(const QByteArray& bytes, TapeDecoder::Options options, bool* ended = nullptr,
                   TapeDecoder* state = nullptr) {
    TapeDecoder decoder(options);
    // Byte by byte, as a slow line brings it.
    bool end = false;
    for (const char c : bytes)
        end = decoder.feed(std::string_view(&c, 1));
    if (ended)
        *ended = end;
    if (!end)
        decoder.finish();
    if (state)
        *state = decoder;
    return decoder.program();
}

} // namespace

class tst_TapeDecoder : public QObject {
    Q_OBJECT
private slots:
    void eiaCodes_data();
    void eiaCodes();
    void everyEiaCharacterHasOddHoles();
    void tapes_data();
    void tapes();
    void countsLinesAndErrors_data();
    void countsLinesAndErrors();
    void bytesAfterTheEndAreNotTaken();
};

// Against the published RS-244 hole patterns: channels 8..1, parity in 5.
void tst_TapeDecoder::eiaCodes_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("iso");
    QTest::newRow("0: channel 6") << 0b0010'0000 << int('0');
    QTest::newRow("3: 1, 2 and parity") << 0b0001'0011 << int('3');
    QTest::newRow("8: channel 4") << 0b0000'1000 << int('8');
    QTest::newRow("G: 6, 7, 1, 2, 3") << 0b0110'0111 << int('G');
    QTest::newRow("M: 7, 5, 3") << 0b0101'0100 << int('M');
    QTest::newRow("X: 6, 5, 1, 2, 3") << 0b0011'0111 << int('X');
    QTest::newRow("minus: channel 7") << 0b0100'0000 << int('-');
    QTest::newRow("point: 7, 6, 4, 2, 1") << 0b0110'1011 << int('.');
    QTest::newRow("control out: 2, 4, 5") << 0b0001'1010 << int('(');
    QTest::newRow("control in: 2, 4, 7") << 0b0100'1010 << int(')');
    QTest::newRow("end of block: channel 8") << 0b1000'0000 << int('\n');
    QTest::newRow("rewind stop: 1, 2, 4") << 0b0000'1011 << int('%');
    QTest::newRow("even holes: no code") << 0b0000'0011 << -1;
}

void tst_TapeDecoder::eiaCodes() {
    QFETCH(int, code);
    QFETCH(int, iso);
    const std::optional<char> read = EiaCode::toIso(static_cast<unsigned char>(code));
    QCOMPARE(read ? int(*read) : -1, iso);
}

void tst_TapeDecoder::everyEiaCharacterHasOddHoles() {
    int characters = 0;
    for (int code = 0; code < 256; ++code) {
        if (!EiaCode::toIso(static_cast<unsigned char>(code)))
            continue;
        ++characters;
        QVERIFY2(std::popcount(unsigned(code)) % 2 == 1, qPrintable(QString::number(code, 16)));
    }
    QCOMPARE(characters, 10 + 26 + 10 + 2);
}

void tst_TapeDecoder::tapes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("eightBitsNoParity");
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<bool>("ended");

    const QByteArray iso = "%\nO0012 (PART)\nG00 X1.5\nM30\n%";
    const QByteArray leader(20, '\0');
    QTest::newRow("ISO with leader, punch codes and trailer")
        << leader + "\x12" + iso + "\x14" + leader << false << iso << true;
    QTest::newRow("CR LF and Shift-JIS kept as they came")
        << QByteArray("%\r\nO1(\x83\x65)\r\nM30\r\n%\r\n") << false
        << QByteArray("%\r\nO1(\x83\x65)\r\nM30\r\n%") << true;
    QTest::newRow("without the leading %: the first one ends it")
        << QByteArray("O1\nM30\n%\nG01") << false << QByteArray("O1\nM30\n%") << true;
    QTest::newRow("an end-of-file byte ends it")
        << QByteArray("O1\nM30\n\x1A") << false << QByteArray("O1\nM30\n") << true;
    QTest::newRow("no end: the trailer's NULs dropped")
        << bytes("\0\0O1\nM30\n\0\0\0") << false << QByteArray("O1\nM30\n") << false;
    QTest::newRow("NULs inside the program stay")
        << bytes("O1\n\0G00\n%") << false << bytes("O1\n\0G00\n%") << true;
    QTest::newRow("even parity cleared on an 8-bit port")
        << leader + withEvenParity(iso) << true << iso << true;
    QTest::newRow("parity kept when the tape shows none (8-bit text)")
        << QByteArray("O1(\x83\x65)\n%") << true << QByteArray("O1(\x83\x65)\n%") << true;
    QTest::newRow("EIA converted as it comes")
        << leader + inEia("%\nO12 (A)\nG01 X-1.5 Y2.\nM30\n%") + leader << false
        << QByteArray("%\nO12 (A)\nG01 X-1.5 Y2.\nM30\n%") << true;
    QTest::newRow("EIA feed and delete inside are passed over")
        << inEia("%\nG01") + bytes("\0\x7F") + inEia("X1\n%") << false << QByteArray("%\nG01X1\n%")
        << true;
    QTest::newRow("EIA without an end")
        << inEia("\nO1\nM30\n") << false << QByteArray("\nO1\nM30\n") << false;
}

void tst_TapeDecoder::tapes() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, eightBitsNoParity);
    QFETCH(QByteArray, program);
    QFETCH(bool, ended);
    bool end = false;
    QCOMPARE(QByteArray::fromStdString(decode(bytes, {false, eightBitsNoParity}, &end)), program);
    QCOMPARE(end, ended);
}

void tst_TapeDecoder::countsLinesAndErrors_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QByteArray>("lastLine");
    QTest::addColumn<int>("errors");
    QTest::addColumn<int>("firstErrorLine");

    QTest::newRow("LF, CR LF and lone CR each end one line")
        << QByteArray("A\nB\r\nC\rD") << false << QByteArray("A\nB\r\nC\rD") << 3 << QByteArray("C")
        << 0 << 0;
    QTest::newRow("the line under way before the first end")
        << QByteArray("G00 X1") << false << QByteArray("G00 X1") << 0 << QByteArray("G00 X1") << 0
        << 0;
    QTest::newRow("marked bytes kept as ?, counted from the first line")
        << bytes("O1\nG0\xFF\x00\x41 X1\n\xFF\x00\x00\n") << true << QByteArray("O1\nG0? X1\n?\n")
        << 3 << QByteArray("?") << 2 << 2;
    QTest::newRow("a doubled FF is one data byte")
        << QByteArray("(\xFF\xFF)\n") << true << QByteArray("(\xFF)\n") << 1 << QByteArray("(\xFF)")
        << 0 << 0;
    QTest::newRow("without marking FF is data")
        << QByteArray("O1\n(\xFF\xFF)\n") << false << QByteArray("O1\n(\xFF\xFF)\n") << 2
        << QByteArray("(\xFF\xFF)") << 0 << 0;
    QTest::newRow("a code EIA does not have")
        << inEia("%\nG01\n") + '\x03' + inEia("X1\n") << false << QByteArray("%\nG01\n?X1\n") << 3
        << QByteArray("?X1") << 1 << 3;
}

void tst_TapeDecoder::countsLinesAndErrors() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, marked);
    QFETCH(QByteArray, program);
    QFETCH(int, lines);
    QFETCH(QByteArray, lastLine);
    QFETCH(int, errors);
    QFETCH(int, firstErrorLine);
    TapeDecoder state;
    QCOMPARE(QByteArray::fromStdString(decode(bytes, {marked, false}, nullptr, &state)), program);
    QCOMPARE(int(state.lines()), lines);
    QCOMPARE(QByteArray(state.lastLine().data(), qsizetype(state.lastLine().size())), lastLine);
    QCOMPARE(int(state.errors()), errors);
    QCOMPARE(int(state.firstErrorLine()), firstErrorLine);
    QCOMPARE(int(state.bytesReceived()), int(bytes.size()));
}

void tst_TapeDecoder::bytesAfterTheEndAreNotTaken() {
    TapeDecoder decoder;
    QVERIFY(decoder.feed("%\nO1\nM30\n%\n\0\0%\nO2\n%"));
    QCOMPARE(decoder.program(), std::string("%\nO1\nM30\n%"));
    QCOMPARE(int(decoder.bytesReceived()), 10); // up to the end, not past it
}

QTEST_APPLESS_MAIN(tst_TapeDecoder)
#include "tst_TapeDecoder.moc"
