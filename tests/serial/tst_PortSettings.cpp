// The stored form of a port slot's settings.
#include "serial/PortSettings.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<PortSettings>)

namespace {

QByteArray markedRecord(int size) {
    QByteArray record(size, '\0');
    record.replace(0, 4, "DVP1");
    return record;
}

} // namespace

class tst_PortSettings : public QObject {
    Q_OBJECT
private slots:
    void layout();
    void neverConfigured_data();
    void neverConfigured();
    void pathFillsItsField();
    void deviceOfSlot();
};

void tst_PortSettings::layout() {
    PortSettings settings;
    settings.m_nBaudRate = 0x0001C200; // 115200
    settings.m_nDataBits = 7;
    settings.m_nParity = 2;
    settings.m_nStopBits = 2;
    settings.m_nFlow = 1;
    settings.m_strDevice = QStringLiteral("/dev/ttyUSB0");

    QByteArray expected = markedRecord(96);
    expected.replace(4, 8, QByteArray("\x00\xC2\x01\x00\x07\x02\x02\x01", 8));
    expected.replace(16, 12, "/dev/ttyUSB0");
    QCOMPARE(settings.toRecord(), expected);

    const std::optional<PortSettings> back = PortSettings::fromRecord(expected);
    QVERIFY(back);
    QCOMPARE(back->toRecord(), expected);
    QCOMPARE(back->m_strDevice, settings.m_strDevice);
}

void tst_PortSettings::neverConfigured_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("configured");
    QTest::newRow("absent") << QByteArray() << false;
    QTest::newRow("all zero") << QByteArray(96, '\0') << false;
    QTest::newRow("without the mark") << PortSettings().toRecord().replace(0, 4, "DCB1") << false;
    QTest::newRow("one byte short") << PortSettings().toRecord().left(95) << false;
    QTest::newRow("marked") << PortSettings().toRecord() << true;
    QTest::newRow("longer") << PortSettings().toRecord() + "trailing" << true;
}

void tst_PortSettings::neverConfigured() {
    QFETCH(QByteArray, record);
    QFETCH(bool, configured);
    QCOMPARE(PortSettings::fromRecord(record).has_value(), configured);
}

// A path using all 80 bytes has no NUL; nothing after byte 96 belongs to it.
void tst_PortSettings::pathFillsItsField() {
    const QByteArray path(PortSettings::kPathBytes, 'p');
    QByteArray record = markedRecord(96);
    record.replace(16, 80, path);
    const std::optional<PortSettings> settings = PortSettings::fromRecord(record + "/more");
    QVERIFY(settings);
    QCOMPARE(settings->m_strDevice, QString::fromLatin1(path));
}

void tst_PortSettings::deviceOfSlot() {
    PortSettings settings;
    QCOMPARE(settings.deviceFor(0), QStringLiteral("/dev/ttyS0"));
    QCOMPARE(settings.deviceFor(3), QStringLiteral("/dev/ttyS3"));
    settings.m_strDevice = QStringLiteral("/dev/ttyACM1");
    QCOMPARE(settings.deviceFor(2), QStringLiteral("/dev/ttyACM1"));
}

QTEST_GUILESS_MAIN(tst_PortSettings)
#include "tst_PortSettings.moc"
