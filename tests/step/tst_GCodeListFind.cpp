// Find and go to line in the list window of a program of a million lines,
// by the keys a user presses.
#include "document/CTarvikDoc.h"
#include "geometry/Projector.h"
#include "step/CGCodeListWnd.h"
#include "step/GCodeFindBar.h"
#include "step/GCodeListModel.h"
#include "step/GoToLineDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {

constexpr int kLines = 1000000;

// Every line a cut; three lines stand out: a tool change near the middle, a
// note in Shift-JIS before it and a lower-case word near the end.
QByteArray millionLines() {
    QByteArray text;
    text.reserve(kLines * 20);
    for (int i = 0; i < kLines; ++i) {
        if (i == 400000)
            text += "(\x8D\x48\x8B\xEF T5)\n"; // (工具 T5)
        else if (i == 500000)
            text += "T5 M6\n";
        else if (i == 999990)
            text += "(m6 done)\n";
        else
            text += "N" + QByteArray::number(i) + " G1 X" + QByteArray::number(i % 97) + "\n";
    }
    return text;
}

} // namespace

class tst_GCodeListFind : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() {
        m_wnd.reset();
        m_doc.reset();
    }
    void init() { m_wnd->selectLine(-1); }
    void findsByTheKeys_data();
    void findsByTheKeys();
    void nothingFoundSaysSo();
    void goToLine();
    void ncDataLinesAreFoundAsWritten();

private:
    std::unique_ptr<CTarvikDoc> m_doc;
    std::unique_ptr<CGCodeListWnd> m_wnd;
};

void tst_GCodeListFind::initTestCase() {
    const QByteArray text = millionLines();
    m_doc = CTarvikDoc::fromBytes(std::string_view(text.constData(), size_t(text.size())),
                                  Projector::standard(), {Dialect::Standard});
    QVERIFY(m_doc);
    QCOMPARE(m_doc->m_lines.size(), size_t(kLines));
    m_wnd = std::make_unique<CGCodeListWnd>(*m_doc);
    m_wnd->show();
    m_wnd->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_wnd.get()));
}

void tst_GCodeListFind::findsByTheKeys_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QList<Qt::KeyboardModifiers>>("presses"); // F3, with these modifiers
    QTest::addColumn<QList<int>>("found");
    using Presses = QList<Qt::KeyboardModifiers>;
    QTest::newRow("next, then round past the end")
        << -1 << "m6" << false << Presses{{}, {}, {}} << QList<int>{500000, 999990, 500000};
    QTest::newRow("match case") << -1 << "m6" << true << Presses{{}, {}}
                                << QList<int>{999990, 999990};
    QTest::newRow("previous, round past the start")
        << 10 << "M6" << false << Presses{Qt::ShiftModifier, Qt::ShiftModifier}
        << QList<int>{999990, 500000};
    QTest::newRow("Japanese text") << 0 << "工具" << false << Presses{{}} << QList<int>{400000};
    QTest::newRow("across the words")
        << 123455 << "N123456 G1" << true << Presses{{}} << QList<int>{123456};
}

void tst_GCodeListFind::findsByTheKeys() {
    QFETCH(int, from);
    QFETCH(QString, text);
    QFETCH(bool, matchCase);
    QFETCH(QList<Qt::KeyboardModifiers>, presses);
    QFETCH(QList<int>, found);
    m_wnd->selectLine(from);
    QSignalSpy chosen(m_wnd.get(), &CGCodeListWnd::lineChosen);
    QTest::keyClick(m_wnd->list(), Qt::Key_F, Qt::ControlModifier);
    GCodeFindBar* bar = m_wnd->findBar();
    QVERIFY(bar->isVisible());
    QVERIFY(bar->textField()->hasFocus());
    bar->textField()->clear();
    bar->textField()->insert(text); // as an input method enters it
    bar->findChild<QCheckBox*>()->setChecked(matchCase);
    for (int i = 0; i < presses.size(); ++i) {
        QTest::keyClick(m_wnd->list(), Qt::Key_F3, presses[i]);
        QCOMPARE(m_wnd->selectedLine(), found[i]);
        QCOMPARE(chosen.last().first().toInt(), found[i]);
    }
}

void tst_GCodeListFind::nothingFoundSaysSo() {
    m_wnd->selectLine(7);
    m_wnd->showFindBar();
    m_wnd->findBar()->textField()->setText(QStringLiteral("G2"));
    QTest::keyClick(m_wnd->findBar()->textField(), Qt::Key_Return);
    QCOMPARE(m_wnd->selectedLine(), 7);
    QLabel* notFound = nullptr;
    for (QLabel* label : m_wnd->findBar()->findChildren<QLabel*>())
        if (label->text() == QStringLiteral("見つかりません"))
            notFound = label;
    QVERIFY(notFound && notFound->isVisible());
    QTest::keyClick(m_wnd->findBar()->textField(), Qt::Key_Escape);
    QVERIFY(!m_wnd->findBar()->isVisible());
}

void tst_GCodeListFind::goToLine() {
    QSignalSpy chosen(m_wnd.get(), &CGCodeListWnd::lineChosen);
    bool asked = false;
    QTimer::singleShot(0, [&] {
        if (GoToLineDialog* dlg = m_wnd->goToLineDialog()) {
            asked = dlg->numberField()->maximum() == kLines;
            dlg->numberField()->selectAll();
            QTest::keyClicks(dlg->numberField(), QStringLiteral("999999"));
            QTest::keyClick(dlg->numberField(), Qt::Key_Return);
        }
    });
    QTest::keyClick(m_wnd->list(), Qt::Key_G, Qt::ControlModifier);
    QVERIFY(asked);
    QCOMPARE(m_wnd->selectedLine(), 999998);
    QCOMPARE(chosen.count(), 1);
    QTRY_VERIFY(m_wnd->list()->viewport()->rect().contains(
        m_wnd->list()->visualRect(m_wnd->list()->model()->index(999998, 0)).center()));
}

// The list shows NC data split after the fifth byte; the text is found in
// the line as written.
void tst_GCodeListFind::ncDataLinesAreFoundAsWritten() {
    const QByteArray text = "N0001G0X0Y0\nN0002G01X5.\n";
    const std::unique_ptr<CTarvikDoc> doc = CTarvikDoc::fromBytes(
        std::string_view(text.constData(), size_t(text.size())), Projector::standard());
    const GCodeListModel model(*doc);
    QCOMPARE(model.findLine(QStringLiteral("N0002G01"), -1, true, Qt::CaseSensitive), 1);
    QCOMPARE(model.findLine(QStringLiteral("N0002  G01"), -1, true, Qt::CaseSensitive), -1);
}

QTEST_MAIN(tst_GCodeListFind)
#include "tst_GCodeListFind.moc"
