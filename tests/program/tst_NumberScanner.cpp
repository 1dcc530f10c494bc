// The one number scanner of every reader: where a number starts and ends in
// each syntax, and values exactly as std::from_chars rounds them.
#include "program/NumberScanner.h"

#include <QTest>

#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <string>

namespace {

constexpr NumberSyntax kCompact{.sign = true, .exponent = true, .allWhiteSpaceBefore = true};
constexpr NumberSyntax kSpaced{.sign = true, .blanksInside = true};
constexpr NumberSyntax kUnsigned{.sign = false, .blanksInside = true};

} // namespace

Q_DECLARE_METATYPE(NumberSyntax)

class tst_NumberScanner : public QObject {
    Q_OBJECT
private slots:
    void extent_data();
    void extent();
    void valuesRoundAsFromChars();
};

void tst_NumberScanner::extent_data() {
    QTest::addColumn<NumberSyntax>("syntax");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end"); // 0: no number
    QTest::addColumn<double>("value");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("blanks inside, not after")
        << kSpaced << QByteArray("- 1 2 . 5  X") << 0 << 9 << -12.5;
    QTest::newRow("blanks end a compact number") << kCompact << QByteArray("1 2") << 0 << 1 << 1.0;
    QTest::newRow("form feed before a compact number")
        << kCompact << QByteArray("\f\v 3") << 3 << 4 << 3.0;
    QTest::newRow("form feed is no blank") << kSpaced << QByteArray("\f3") << 0 << 0 << 0.0;
    QTest::newRow("no sign where unsigned") << kUnsigned << QByteArray("  -3") << 2 << 0 << 0.0;
    QTest::newRow("E is a word, not an exponent") << kSpaced << QByteArray("2E3") << 0 << 1 << 2.0;
    QTest::newRow("D exponent") << kCompact << QByteArray("2D3") << 0 << 3 << 2000.0;
    QTest::newRow("second point ends it") << kSpaced << QByteArray("1.2.3") << 0 << 3 << 1.2;
    QTest::newRow("too large, signed")
        << kSpaced << QByteArray("-" + QByteArray(400, '9')) << 0 << 401 << -inf;
    QTest::newRow("too small is 0")
        << kSpaced << QByteArray("." + QByteArray(400, '0') + "1") << 0 << 402 << 0.0;
}

void tst_NumberScanner::extent() {
    QFETCH(NumberSyntax, syntax);
    QFETCH(QByteArray, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(double, value);
    const ScannedNumber number =
        scanDialectNumber(std::string_view(text.constData(), size_t(text.size())), 0, syntax);
    QCOMPARE(int(number.start), start);
    QCOMPARE(int(number.end), end);
    if (end != 0)
        QCOMPARE(number.value, value);
}

// Short numbers take an exact division, long ones std::from_chars: both must
// give the same double, bit for bit, around the bounds of the exact way.
void tst_NumberScanner::valuesRoundAsFromChars() {
    std::mt19937_64 random(20270101);
    for (int i = 0; i < 200'000; ++i) {
        const int digits = 1 + int(random() % 24);
        std::string text;
        for (int d = 0; d < digits; ++d)
            text += char('0' + random() % 10);
        text.insert(random() % (text.size() + 1), 1, '.');
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        for (const NumberSyntax& syntax : {kCompact, kSpaced}) {
            const ScannedNumber number = scanDialectNumber(text, 0, syntax);
            if (number.end != text.size() ||
                std::bit_cast<uint64_t>(number.value) != std::bit_cast<uint64_t>(expected))
                QFAIL(qPrintable(QString::fromStdString(text)));
        }
    }
}

QTEST_APPLESS_MAIN(tst_NumberScanner)
#include "tst_NumberScanner.moc"
