// The table of the readers' diagnostic texts: every message reads in both
// languages with all of its arguments.
#include "program/DiagnosticTexts.h"

#include <QRegularExpression>
#include <QtTest>

class tst_DiagnosticTexts : public QObject {
    Q_OBJECT
private slots:
    void bothLanguagesTakeTheSameArguments();
    void argumentsArePutInAsGiven();
};

// Arguments no text holds of itself: where one shows, the text took it.
void tst_DiagnosticTexts::bothLanguagesTakeTheSameArguments() {
    const DiagnosticMessage probe(DiagnosticId::Text, {"\x01", "\x02"});
    for (int id = 0; id < int(DiagnosticId::Count); ++id) {
        DiagnosticMessage message = probe;
        message.id = DiagnosticId(id);
        const std::string english = diagnosticText(message, TextLanguage::English);
        const std::string japanese = diagnosticText(message, TextLanguage::Japanese);
        QVERIFY2(!english.empty() && !japanese.empty(), qPrintable(QString::number(id)));
        for (const char arg : {'\x01', '\x02'})
            QVERIFY2(std::count(english.begin(), english.end(), arg) ==
                         std::count(japanese.begin(), japanese.end(), arg),
                     qPrintable(QString::number(id)));
        // No placeholder is left unfilled, and the Japanese is Japanese.
        QVERIFY2(english.find('%') == std::string::npos, english.c_str());
        QVERIFY2(japanese.find('%') == std::string::npos, japanese.c_str());
        if (message.id != DiagnosticId::Text)
            QVERIFY2(QString::fromStdString(japanese).contains(QRegularExpression(
                         "[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}\\x{ff61}-\\x{ff9f}]")),
                     japanese.c_str());
    }
}

void tst_DiagnosticTexts::argumentsArePutInAsGiven() {
    QCOMPARE(diagnosticText({DiagnosticId::CodesOfOneGroup, {"G0", "G1"}}, TextLanguage::English),
             std::string("G0 and G1 cannot stand in one line"));
    QCOMPARE(diagnosticText({DiagnosticId::CodesOfOneGroup, {"G0", "G1"}}, TextLanguage::Japanese),
             std::string("G0 と G1 は同じ行に指令できません"));
    // A sentence kept as written, a "%1" in it not read as a placeholder.
    QCOMPARE(
        diagnosticText(DiagnosticMessage("parameter #<%1> is not set"), TextLanguage::Japanese),
        std::string("parameter #<%1> is not set"));
}

QTEST_APPLESS_MAIN(tst_DiagnosticTexts)
#include "tst_DiagnosticTexts.moc"
