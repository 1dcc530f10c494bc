// dovrelin-cli send FILE --device PATH [--dialect ncd|gcode|fanuc] [--baud N] [--data 5..8]
//   [--parity none|even|odd] [--stop 1|2] [--flow none|rtscts|xonxoff]
// The viewer's serial send without a window: the same bytes, time-outs and failures.
// The stored lines go out as they are, whatever the program's dialect.
#include "cli/CliCommands.h"
#include "cli/ProgramDialect.h"

#include "geometry/Projector.h"
#include "document/CTarvikDoc.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "serial/SerialSender.h"

#include <QCoreApplication>

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <map>
#include <optional>
#include <unistd.h>

namespace {

constexpr int kExitPortOpen = 3;
constexpr int kExitSettings = 4;
constexpr int kExitWrite = 5;
constexpr int kExitInterrupted = 130;

constexpr const char* kUsage =
    "usage: dovrelin-cli send FILE --device PATH [--dialect ncd|gcode|fanuc] [--baud N] [--data 5..8]"
    " [--parity none|even|odd] [--stop 1|2]"
    " [--flow none|rtscts|xonxoff]";

struct SendOptions {
    std::string file;
    std::string device;
    PortSettings settings;
};

// The send a Ctrl-C cancels. A signal handler can reach nothing else.
std::atomic<SerialSender*> g_pInterruptible{nullptr};

void onInterrupt(int) {
    if (SerialSender* sender = g_pInterruptible.load())
        sender->cancel();
}

bool parseNumber(const std::string& text, unsigned long min, unsigned long max,
                 unsigned long& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && value >= min && value <= max;
}

template <typename Code>
bool parseChoice(const std::string& text, const std::map<std::string, Code>& choices,
                 std::uint8_t& value) {
    const auto it = choices.find(text);
    if (it == choices.end())
        return false;
    value = static_cast<std::uint8_t>(it->second);
    return true;
}

bool parseOption(const std::string& name, const std::string& value, SendOptions& options) {
    PortSettings& s = options.settings;
    unsigned long number = 0;
    if (name == "--device") {
        options.device = value;
        return !value.empty();
    }
    if (name == "--dialect") {
        ReadingChoice reading;
        return parseDialect(value, reading);
    }
    if (name == "--baud") {
        const bool ok = parseNumber(value, 1, INT32_MAX, number);
        s.m_nBaudRate = static_cast<std::uint32_t>(number);
        return ok;
    }
    if (name == "--data") {
        const bool ok = parseNumber(value, 5, 8, number);
        s.m_nDataBits = static_cast<std::uint8_t>(number);
        return ok;
    }
    if (name == "--stop") {
        const bool ok = parseNumber(value, 1, 2, number);
        s.m_nStopBits = static_cast<std::uint8_t>(number);
        return ok;
    }
    using Parity = PortSettings::Parity;
    using Flow = PortSettings::Flow;
    if (name == "--parity") {
        return parseChoice<Parity>(
            value, {{"none", Parity::None}, {"even", Parity::Even}, {"odd", Parity::Odd}},
            s.m_nParity);
    }
    if (name == "--flow") {
        return parseChoice<Flow>(
            value, {{"none", Flow::None}, {"rtscts", Flow::RtsCts}, {"xonxoff", Flow::XonXoff}},
            s.m_nFlow);
    }
    return false;
}

bool parseArgs(const CliArgs& args, SendOptions& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.size() > 1 && arg[0] == '-') {
            if (i + 1 == args.size() || !parseOption(arg, args[i + 1], options)) {
                printError(arg, i + 1 == args.size() ? "a value is missing" : "not valid here");
                return false;
            }
            ++i;
        } else if (options.file.empty()) {
            options.file = arg;
        } else {
            printError(arg, "only one file can be sent");
            return false;
        }
    }
    if (options.file.empty() || options.device.empty()) {
        printError("send", kUsage);
        return false;
    }
    return true;
}

// Progress on a terminal only, a few times a second.
class ProgressLine {
public:
    explicit ProgressLine(size_t total) : m_nTotal(total), m_bShown(isatty(STDERR_FILENO)) {}
    ~ProgressLine() {
        if (m_bShown && m_bPrinted)
            std::fputc('\n', stderr);
    }
    void update(size_t sent) {
        const auto now = SerialSender::Clock::now();
        if (!m_bShown || (now < m_next && sent != m_nTotal))
            return;
        m_next = now + std::chrono::milliseconds(200);
        std::fprintf(stderr, "\r%zu / %zu lines", sent, m_nTotal);
        m_bPrinted = true;
    }

private:
    size_t m_nTotal;
    bool m_bShown;
    bool m_bPrinted = false;
    SerialSender::Clock::time_point m_next{};
};

int report(SendOutcome outcome, const SendOptions& options, const SerialSender& sender) {
    struct Failure {
        int exitCode;
        int message;
    };
    static const std::map<SendOutcome, Failure> kFailures = {
        {SendOutcome::OpenFailed, {kExitPortOpen, Res::kStrPortOpenFailed}},
        {SendOutcome::SettingsRefused, {kExitSettings, Res::kStrPortSettingsFailed}},
        {SendOutcome::WriteFailed, {kExitWrite, Res::kStrSendFailed}},
        {SendOutcome::Aborted, {kExitInterrupted, Res::kStrSendTerminated}},
    };
    if (outcome == SendOutcome::Complete)
        return kExitOk;
    if (outcome == SendOutcome::Cancelled)
        return kExitInterrupted;
    const Failure failure = kFailures.at(outcome);
    printError(options.device,
               loadString(failure.message).toStdString() + ": " + sender.reason().toStdString());
    return failure.exitCode;
}

} // namespace

int runSend(const CliArgs& args) {
    SendOptions options;
    if (!parseArgs(args, options))
        return kExitUsage;
    // The stored lines are the same in either dialect: read as NC data, the
    // least a reading does.
    const std::unique_ptr<CTarvikDoc> program =
        readProgram(options.file, Projector::standard(), ReadOptions{});
    if (!program)
        return kExitUsage;
    const CTarvikDoc& doc = *program;

    // QSerialPort wants an event dispatcher on its thread, even when blocking.
    int argc = 1;
    char name[] = "dovrelin-cli";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    SerialSender sender(doc.m_lines);
    ProgressLine progress(doc.m_lines.size());
    sender.setProgressHandler([&progress](size_t sent) { progress.update(sent); });
    g_pInterruptible.store(&sender);
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    struct sigaction previous {};
    sigaction(SIGINT, &action, &previous);
    const SendOutcome outcome =
        sender.run(QString::fromStdString(options.device), options.settings);
    sigaction(SIGINT, &previous, nullptr);
    g_pInterruptible.store(nullptr);
    return report(outcome, options, sender);
}
