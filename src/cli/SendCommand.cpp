// dovrelin-cli send FILE --device PATH [--dialect ncd|gcode|fanuc] [--from LINE] [--leader N]
//   [--baud N] [--data 5..8] [--parity none|even|odd] [--stop 1|2] [--flow none|rtscts|xonxoff]
//   [--xoff-wait SECONDS]
// The viewer's serial send without a window: the same bytes, time-outs and failures.
// The stored lines go out as they are, whatever the program's dialect.
#include "cli/CliCommands.h"
#include "cli/InterruptScope.h"
#include "cli/PortOptions.h"
#include "cli/ProgramDialect.h"

#include "document/CTarvikDoc.h"
#include "geometry/Projector.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "serial/PortSettingsStore.h"
#include "serial/SerialSender.h"

#include <algorithm>
#include <climits>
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
    "usage: dovrelin-cli send FILE --device PATH [--dialect ncd|gcode|fanuc] [--from LINE]"
    " [--leader N] [--baud N] [--data 5..8] [--parity none|even|odd] [--stop 1|2]"
    " [--flow none|rtscts|xonxoff] [--xoff-wait SECONDS]";

constexpr const char* kNotARestartLine =
    "the line is neither a tool change nor a line with an N number; sending from it all the same";

// More NULs than any tape reader wants as feed is a mistake.
constexpr unsigned long kMaxLeader = 100000;

struct SendOptions {
    std::string file;
    PortOptions port;
    unsigned long fromLine = 1;
    unsigned long leader = 0;
    std::chrono::milliseconds xoffWait = SerialSender::kXoffWait;
};

bool parseOption(const std::string& name, const std::string& value, SendOptions& options) {
    if (const std::optional<bool> port = parsePortOption(name, value, options.port))
        return *port;
    if (name == "--dialect") {
        ReadingChoice reading;
        return parseDialect(value, reading);
    }
    if (name == "--xoff-wait") {
        // Whole seconds as the viewer's setting has them.
        unsigned long seconds = 0;
        const bool ok = parseCount(value, PortSettingsStore::kMinXoffWait,
                                   PortSettingsStore::kMaxXoffWait, seconds);
        options.xoffWait = std::chrono::seconds(seconds);
        return ok;
    }
    if (name == "--from")
        return parseCount(value, 1, ULONG_MAX, options.fromLine);
    if (name == "--leader")
        return parseCount(value, 0, kMaxLeader, options.leader);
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
    if (options.file.empty() || options.port.device.empty()) {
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
        {SendOutcome::Held, {kExitWrite, Res::kStrSendHeld}},
        {SendOutcome::Aborted, {kExitInterrupted, Res::kStrSendTerminated}},
    };
    if (outcome == SendOutcome::Complete)
        return kExitOk;
    if (outcome == SendOutcome::Cancelled)
        return kExitInterrupted;
    const Failure failure = kFailures.at(outcome);
    printError(options.port.device,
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
    const std::unique_ptr<QCoreApplication> app = makePortApplication();

    if (options.fromLine > std::max<size_t>(doc.m_lines.size(), 1)) {
        printError(std::to_string(options.fromLine),
                   "the program has " + std::to_string(doc.m_lines.size()) + " lines");
        return kExitUsage;
    }
    const SendStart start = SendStart::fromLine(doc.m_lines, options.fromLine);
    if (!start.isWhole() && !isRestartLine(doc.m_lines[start.from()]))
        printError("--from " + std::to_string(options.fromLine), kNotARestartLine);

    SerialSender sender(doc.m_lines);
    sender.setStart(start);
    sender.setLeader(options.leader);
    ProgressLine progress(sender.lineCount());
    sender.setProgressHandler([&progress](size_t sent) { progress.update(sent); });
    sender.setXoffWait(options.xoffWait);
    SendOutcome outcome;
    {
        const InterruptScope<SerialSender, &SerialSender::cancel> interrupt(sender);
        outcome = sender.run(QString::fromStdString(options.port.device), options.port.settings);
    }
    return report(outcome, options, sender);
}
