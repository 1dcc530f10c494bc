#pragma once

#include "serial/PortSettings.h"
#include "serial/TapeDecoder.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>

class QSerialPort;

// How a reception ended.
enum class ReceiveOutcome {
    TapeEnd,         // the tape's end-of-record code came
    Idle,            // the line went quiet for the idle time once data had come
    Stopped,         // stopped on request: what came is the program
    Cancelled,       // stopped on request: what came is to be discarded
    NothingCame,     // no byte within the wait for the first one
    OpenFailed,      // the device is missing, busy or cannot be opened
    SettingsRefused, // never configured, or the port refuses the settings
    DeviceFailed,    // the device failed or went away: what came is kept
};

// Receives a program a control punches out over a serial device, through a
// TapeDecoder. run() owns the port from open to close on the calling thread;
// stop(), cancel(), setIdleTime() and progress() may be called from any
// thread while it runs.
class SerialReceiver {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kIdleTime{5000};

    struct Progress {
        std::size_t bytes = 0; // every byte that came
        std::size_t programBytes = 0;
        std::size_t lines = 0;
        std::string lastLine;
        std::size_t errors = 0;
        std::size_t firstErrorLine = 0;
        std::optional<Clock::time_point> firstByte;
    };

    // settings empty: the slot was never configured, which the port refuses.
    ReceiveOutcome run(const QString& device, const std::optional<PortSettings>& settings);

    void stop() { m_request.store(Request::Stop); }
    void cancel() { m_request.store(Request::Cancel); }
    // How long the line may stay quiet, once data came, before the reception ends.
    void setIdleTime(std::chrono::milliseconds idle) { m_idleMs.store(idle.count()); }
    // Before run(): how long to wait for the first byte; none waits as long as it takes.
    void setFirstByteWait(std::optional<std::chrono::milliseconds> wait) { m_firstByteWait = wait; }

    Progress progress() const;
    // After run(): the program received.
    std::string takeProgram() { return m_decoder.takeProgram(); }
    // After run(): whether the driver marks bytes received with errors; when
    // it cannot, such bytes come as the driver makes them.
    bool marksErrors() const { return m_bMarksErrors; }
    // The system's reason for a failed run, for messages.
    const QString& reason() const { return m_strReason; }

private:
    enum class Request { None, Stop, Cancel };

    bool openPort(QSerialPort& port, const QString& device);
    bool markErrors(QSerialPort& port);
    ReceiveOutcome receive(QSerialPort& port);
    std::optional<ReceiveOutcome> requested() const;

    std::atomic<Request> m_request{Request::None};
    std::atomic<long long> m_idleMs{kIdleTime.count()};
    std::optional<std::chrono::milliseconds> m_firstByteWait;
    mutable std::mutex m_mutex; // guards m_decoder and m_firstByte while run() goes on
    TapeDecoder m_decoder;
    std::optional<Clock::time_point> m_firstByte;
    bool m_bMarksErrors = false;
    QString m_strReason;
};
