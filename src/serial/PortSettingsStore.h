#pragma once

#include "serial/SerialSender.h"

#include <QByteArray>

#include <array>
#include <cstddef>

class QSettings;

// The serial port choice and the four port records (see PortSettings) as the
// program keeps them, and the one place that reads and writes them in the
// settings: "Settings/COM", "Settings/COMnDCB" and "Settings/XoffWait" (the
// seconds the receiver may hold the output under flow control, one for all
// ports). A record is kept as stored; an absent one reads as empty, which the
// send treats as never configured.
class PortSettingsStore {
public:
    static constexpr int kPortCount = 4;
    static constexpr int kMinXoffWait = 1;
    static constexpr int kMaxXoffWait = 3600;
    static constexpr int kDefaultXoffWait = int(SerialSender::kXoffWait.count());

    // settings must outlive the store.
    explicit PortSettingsStore(QSettings& settings);

    // Reads the port (outside 0 to 3: COM1) and the four records.
    void load();
    // Keeps port as the chosen one and writes it.
    void storePort(int port);
    // Writes the record of slot port as it is kept now.
    void storeRecord(int port);
    // Writes m_xoffWaitSeconds.
    void storeXoffWait();
    // The receive dialog's idle time in seconds ("Settings/ReceiveIdle", 5 at first).
    int receiveIdle() const;
    void storeReceiveIdle(int seconds);
    // Writes what was stored to the settings file.
    void sync();

    int m_nPort = 0;
    std::array<QByteArray, kPortCount> m_dcbPort;
    // kMinXoffWait to kMaxXoffWait; a stored value outside reads as the default.
    int m_xoffWaitSeconds = kDefaultXoffWait;
    // The NULs before and after a send, kept for the run.
    std::size_t m_nLeader = 0;

private:
    QSettings& m_settings;
};
