#pragma once

#include "program/LineIndex.h"
#include "serial/PortSettings.h"
#include "serial/SendStart.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

class QSerialPort;

// How a send ended.
enum class SendOutcome {
    Complete,        // every line, CR LF after each, then 0x1A, drained
    Cancelled,       // stopped at a line boundary on request, then 0x1A, drained
    OpenFailed,      // the device is missing, busy or cannot be opened
    SettingsRefused, // never configured, or the port refuses the settings
    WriteFailed,     // a write failed or did not complete within its time-out
    Held,            // under flow control, the receiver held the output beyond the XOFF wait
    Aborted,         // a write was interrupted: nothing more went out
};

// Sends program lines to a serial device: a leader of NULs, each line's bytes
// unchanged, then CR LF, then one 0x1A and a trailer of NULs, and waits until
// the driver has transmitted them.
// run() owns the port from open to close on the calling thread (a QSerialPort
// must live and be used in one thread); cancel(), abort() and linesSent()
// may be called from any thread while it runs. The lines must stay valid and
// unchanged until run() returns.
class SerialSender {
public:
    using Clock = std::chrono::steady_clock;
    // A write of n bytes must complete within n * kPerByte + kPerWrite.
    static constexpr std::chrono::milliseconds kPerByte{10};
    static constexpr std::chrono::milliseconds kPerWrite{100};
    // After a cancel, the line under way may take this long before it is cut
    // off, unless setCancelWait() gives another time.
    static constexpr std::chrono::milliseconds kCancelWait{5000};
    // Under flow control the receiver holds the output while its buffer is
    // full, for seconds at a time: a write has no time-out then, only a hold
    // (the output queue not shrinking) longer than this, unless
    // setXoffWait() gives another time.
    static constexpr std::chrono::seconds kXoffWait{60};

    explicit SerialSender(const LineIndex& lines);

    // settings empty: the slot was never configured, which the port refuses.
    SendOutcome run(const QString& device, const std::optional<PortSettings>& settings);

    // Stops before the next line; the line under way and its CR LF complete,
    // then 0x1A follows. If that takes longer than the cancel wait, the write is
    // interrupted instead. Only stores a flag, so it is safe in a signal handler.
    void cancel() { m_bCancel.store(true); }
    // Interrupts the write under way at once; nothing more is sent.
    void abort() { m_bAbort.store(true); }

    // Lines written completely with their CR LF so far.
    std::size_t linesSent() const { return m_nLinesSent.load(std::memory_order_relaxed); }
    // The system's reason for a failed run, for messages.
    const QString& reason() const { return m_strReason; }

    // Before run(): the lines to send (the whole program unless set) and how
    // many NULs go before the first byte and after the end byte.
    void setStart(SendStart start) { m_start = std::move(start); }
    void setLeader(std::size_t nuls) { m_nLeader = nuls; }
    // The number of lines the send puts on the line.
    std::size_t lineCount() const { return m_start.lineCount(m_lines.size()); }

    // Before run(): how long the line under way may take after a cancel.
    void setCancelWait(std::chrono::milliseconds wait) { m_cancelWait = wait; }
    // Before run(): how long the receiver may hold the output under flow control.
    void setXoffWait(std::chrono::milliseconds wait) { m_xoffWait = wait; }

    // Called on run()'s thread after each line with the number of lines sent;
    // it must return quickly.
    void setProgressHandler(std::function<void(std::size_t)> handler) {
        m_onProgress = std::move(handler);
    }

private:
    bool openPort(QSerialPort& port, const QString& device);
    bool applySettings(QSerialPort& port, const std::optional<PortSettings>& settings);
    SendOutcome sendLines(QSerialPort& port);
    bool writeAll(QSerialPort& port, const char* data, qint64 size);
    bool writeLeader(QSerialPort& port);
    bool drain(QSerialPort& port);
    Clock::duration allowance(qint64 bytes) const;
    bool expired(Clock::time_point& deadline, qint64 queued, qint64& lastQueued) const;
    bool heldTooLong();
    bool interrupted();
    bool cancelRequested();
    bool fail(const QString& reason);

    const LineIndex& m_lines;
    SendStart m_start;
    std::size_t m_nLeader = 0;
    std::function<void(std::size_t)> m_onProgress;
    std::atomic<bool> m_bCancel{false};
    std::atomic<bool> m_bAbort{false};
    std::atomic<std::size_t> m_nLinesSent{0};
    std::chrono::milliseconds m_cancelWait = kCancelWait;
    std::chrono::milliseconds m_xoffWait = kXoffWait;
    bool m_bFlowControl = false; // run()'s thread only
    bool m_bHeld = false;
    std::optional<Clock::time_point> m_cancelSeen; // run()'s thread only
    bool m_bInterrupted = false;
    QString m_strReason;
};
