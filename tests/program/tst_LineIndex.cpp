// The compact index of a program's lines gives back every view it was given.
#include "program/LineIndex.h"

#include <QtTest>

#include <string>
#include <sys/mman.h>
#include <vector>

class tst_LineIndex : public QObject {
    Q_OBJECT
private slots:
    void givesBackEachView_data();
    void givesBackEachView();
    void startsBeyondFourGibibytes();
};

void tst_LineIndex::givesBackEachView_data() {
    QTest::addColumn<QList<int>>("lengths");
    QTest::newRow("short lines") << QList<int>{0, 1, 23, 0, 254};
    // Lengths from 255 on are kept apart from the short ones.
    QTest::newRow("long lines among short ones") << QList<int>{255, 3, 256, 70000, 0, 254, 255};
    QTest::newRow("one long line") << QList<int>{1 << 20};
    QTest::newRow("no lines") << QList<int>{};
}

void tst_LineIndex::givesBackEachView() {
    QFETCH(QList<int>, lengths);
    std::string text;
    for (int length : lengths)
        text += std::string(size_t(length), char('a' + text.size() % 26)) + "\r\n";
    std::vector<std::string_view> views;
    LineIndex index;
    index.reset(text);
    size_t start = 0;
    for (int length : lengths) {
        views.push_back(std::string_view(text).substr(start, size_t(length)));
        index.push_back(views.back());
        start += size_t(length) + 2;
    }
    QCOMPARE(index.size(), views.size());
    QCOMPARE(index.empty(), views.empty());
    for (size_t i = 0; i < views.size(); ++i) {
        QCOMPARE(static_cast<const void*>(index[i].data()),
                 static_cast<const void*>(views[i].data()));
        QCOMPARE(index[i].size(), views[i].size());
    }
    QVERIFY(std::equal(index.begin(), index.end(), views.begin(), views.end()));
    LineIndex same;
    same.reset(text);
    for (std::string_view line : views)
        same.push_back(line);
    QVERIFY(index == same);
    if (!views.empty()) {
        same.push_back(views.front());
        QVERIFY(!(index == same));
    }
}

// A text of more than 4 GiB, reserved but never written (its pages cost
// nothing), with lines on both sides of the 32-bit boundary.
void tst_LineIndex::startsBeyondFourGibibytes() {
    const size_t size = (size_t{5} << 30);
    void* mapped =
        mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED)
        QSKIP("no address space for a text of 5 GiB");
    const std::string_view text(static_cast<const char*>(mapped), size);
    const std::vector<std::string_view> views{
        text.substr(0, 10), text.substr((size_t{1} << 32) - 5, 300),
        text.substr((size_t{1} << 32) + 7, 20), text.substr(size - 1, 1)};
    LineIndex index;
    index.reset(text, views.size());
    for (std::string_view line : views)
        index.push_back(line);
    for (size_t i = 0; i < views.size(); ++i) {
        QCOMPARE(static_cast<const void*>(index[i].data()),
                 static_cast<const void*>(views[i].data()));
        QCOMPARE(index[i].size(), views[i].size());
    }
    munmap(mapped, size);
}

QTEST_APPLESS_MAIN(tst_LineIndex)
#include "tst_LineIndex.moc"
