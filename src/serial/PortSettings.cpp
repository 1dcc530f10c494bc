#include "serial/PortSettings.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kMark[4] = {'D', 'V', 'P', '1'};

std::uint32_t readUint32(const char* p) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(p[i]);
    return value;
}

void writeUint32(char* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

std::optional<PortSettings> PortSettings::fromRecord(const QByteArray& record) {
    if (record.size() < kRecordSize || std::memcmp(record.constData(), kMark, 4) != 0)
        return std::nullopt;
    const char* p = record.constData();
    PortSettings settings;
    settings.m_nBaudRate = readUint32(p + 4);
    settings.m_nDataBits = static_cast<std::uint8_t>(p[8]);
    settings.m_nParity = static_cast<std::uint8_t>(p[9]);
    settings.m_nStopBits = static_cast<std::uint8_t>(p[10]);
    settings.m_nFlow = static_cast<std::uint8_t>(p[11]);
    const char* path = p + kPathOffset;
    const size_t pathLength = strnlen(path, kPathBytes);
    settings.m_strDevice = QString::fromUtf8(path, static_cast<qsizetype>(pathLength));
    return settings;
}

QByteArray PortSettings::toRecord() const {
    QByteArray record(kRecordSize, '\0');
    char* p = record.data();
    std::memcpy(p, kMark, 4);
    writeUint32(p + 4, m_nBaudRate);
    p[8] = static_cast<char>(m_nDataBits);
    p[9] = static_cast<char>(m_nParity);
    p[10] = static_cast<char>(m_nStopBits);
    p[11] = static_cast<char>(m_nFlow);
    const QByteArray path = m_strDevice.toUtf8();
    // The settings dialog keeps paths within the field; never write past it.
    std::memcpy(p + kPathOffset, path.constData(), std::min<size_t>(path.size(), kPathBytes));
    return record;
}

QString PortSettings::defaultDevice(int port) {
    return QStringLiteral("/dev/ttyS%1").arg(port);
}

QString PortSettings::deviceFor(int port) const {
    return m_strDevice.isEmpty() ? defaultDevice(port) : m_strDevice;
}
