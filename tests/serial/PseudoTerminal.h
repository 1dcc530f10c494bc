#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

#include <termios.h>

// A pseudo-terminal standing for the machine: the program opens the device
// path, the test reads what arrives on the master side. The test keeps its own
// slave descriptor open, so the master stays readable between sends.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool isOpen() const { return m_nMaster >= 0; }
    QString devicePath() const { return m_strPath; }

    // What has arrived so far, at most limit bytes, without waiting.
    QByteArray readAvailable(qsizetype limit = 1 << 30);
    // Waits for the first count bytes (less after timeoutMs) and reads no
    // further, handling events meanwhile.
    QByteArray readFirst(qsizetype count, int timeoutMs = 10000);
    // Reads until done() holds, then what is left; at most chunk bytes per read
    // and a pause of pauseMs between reads set the machine's pace. Handles
    // events meanwhile.
    QByteArray readUntil(const std::function<bool()>& done, int chunk = 65536, int pauseMs = 0);
    // Sends data to the program as fast as the device takes it, handling
    // events meanwhile; false when the device went away.
    bool write(const QByteArray& data);
    // The line settings the program has put on the device.
    termios settings() const;
    // Hangs up: the device goes away under the program.
    void closeMaster();

private:
    int m_nMaster = -1;
    int m_nSlave = -1;
    QString m_strPath;
};
