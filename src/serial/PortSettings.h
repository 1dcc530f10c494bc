#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// One serial port slot's settings, kept by the application as a 96-byte
// record per slot (COM1 to COM4) and stored as "Settings/COMnDCB":
// bytes 0-3 the mark "DVP1"; 4-7 baud rate (uint32, little-endian); 8 data
// bits; 9 parity; 10 stop bits; 11 flow control; 12-15 zero; 16-95 the device
// path, UTF-8, NUL-padded (empty: the slot's default device).
// An all-zero record means the slot was never configured.
// The values are kept as stored; whether a port accepts them is decided when
// they are applied, so a stored record with odd values is refused there.
class PortSettings {
public:
    enum class Parity : std::uint8_t { None = 0, Odd = 1, Even = 2, Mark = 3, Space = 4 };
    enum class Flow : std::uint8_t { None = 0, RtsCts = 1, XonXoff = 2 };
    static constexpr int kStopOneAndHalf = 3;
    static constexpr int kRecordSize = 96;
    static constexpr int kPathOffset = 16;
    static constexpr int kPathBytes = kRecordSize - kPathOffset;

    // The settings of a record; none for a never-configured one (all zero,
    // shorter than a record, or without the mark). Only the first 96 bytes of
    // a longer record count.
    static std::optional<PortSettings> fromRecord(const QByteArray& record);
    QByteArray toRecord() const;

    // The device of slot port (0 to 3) when its record names none.
    static QString defaultDevice(int port);
    // The device this slot opens: the stored path or the slot's default.
    QString deviceFor(int port) const;

    std::uint32_t m_nBaudRate = 9600;
    std::uint8_t m_nDataBits = 8;
    std::uint8_t m_nParity = static_cast<std::uint8_t>(Parity::None);
    std::uint8_t m_nStopBits = 1;
    std::uint8_t m_nFlow = static_cast<std::uint8_t>(Flow::None);
    QString m_strDevice; // empty: the slot's default; at most kPathBytes in UTF-8
};
