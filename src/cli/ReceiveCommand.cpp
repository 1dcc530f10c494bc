// dovrelin-cli receive --device PATH -o FILE [--idle SECONDS] [--wait SECONDS] [--baud N]
//   [--data 5..8] [--parity none|even|odd] [--stop 1|2] [--flow none|rtscts|xonxoff]
// The viewer's serial reception without a window: what a control punches out,
// converted and trimmed as the viewer does, written to FILE.
#include "cli/CliCommands.h"
#include "cli/InterruptScope.h"
#include "cli/PortOptions.h"

#include "program/FileSaving.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "serial/SerialReceiver.h"

#include <cstdio>
#include <map>

namespace {

constexpr int kExitPortOpen = 3;
constexpr int kExitSettings = 4;
constexpr int kExitDevice = 5;
constexpr int kExitInterrupted = 130;

constexpr const char* kUsage =
    "usage: dovrelin-cli receive --device PATH -o FILE [--idle SECONDS] [--wait SECONDS]"
    " [--baud N] [--data 5..8] [--parity none|even|odd] [--stop 1|2]"
    " [--flow none|rtscts|xonxoff]";

struct ReceiveOptions {
    PortOptions port;
    std::string output;
    double idleSeconds = 5;
    std::optional<double> waitSeconds;
};

std::chrono::milliseconds toDuration(double seconds) {
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000 + 0.5));
}

bool parseOption(const std::string& name, const std::string& value, ReceiveOptions& options) {
    if (const std::optional<bool> port = parsePortOption(name, value, options.port))
        return *port;
    if (name == "-o") {
        options.output = value;
        return !value.empty();
    }
    if (name == "--idle")
        return parseSeconds(value, options.idleSeconds);
    if (name == "--wait")
        return parseSeconds(value, options.waitSeconds.emplace());
    return false;
}

bool parseArgs(const CliArgs& args, ReceiveOptions& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool option = arg.size() > 1 && arg[0] == '-';
        if (!option || i + 1 == args.size() || !parseOption(arg, args[i + 1], options)) {
            printError(arg, !option                ? "not valid here"
                            : i + 1 == args.size() ? "a value is missing"
                                                   : "not valid here");
            return false;
        }
        ++i;
    }
    if (options.output.empty() || options.port.device.empty()) {
        printError("receive", kUsage);
        return false;
    }
    return true;
}

bool keepsWhatCame(ReceiveOutcome outcome) {
    switch (outcome) {
    case ReceiveOutcome::TapeEnd:
    case ReceiveOutcome::Idle:
    case ReceiveOutcome::Stopped:
    case ReceiveOutcome::DeviceFailed:
        return true;
    case ReceiveOutcome::Cancelled:
    case ReceiveOutcome::NothingCame:
    case ReceiveOutcome::OpenFailed:
    case ReceiveOutcome::SettingsRefused:
        break;
    }
    return false;
}

void printFigures(const SerialReceiver::Progress& progress) {
    std::fprintf(stderr, "dovrelin-cli: received %zu bytes, %zu lines\n", progress.programBytes,
                 progress.lines);
    if (progress.errors > 0) {
        std::fprintf(
            stderr,
            "dovrelin-cli: %zu bytes received with errors, kept as \"?\"; the first in line %zu\n",
            progress.errors, progress.firstErrorLine);
    }
}

int report(ReceiveOutcome outcome, const ReceiveOptions& options, const SerialReceiver& receiver) {
    struct Failure {
        int exitCode;
        int message;
    };
    static const std::map<ReceiveOutcome, Failure> kFailures = {
        {ReceiveOutcome::OpenFailed, {kExitPortOpen, Res::kStrPortOpenFailed}},
        {ReceiveOutcome::SettingsRefused, {kExitSettings, Res::kStrPortSettingsFailed}},
        {ReceiveOutcome::DeviceFailed, {kExitDevice, Res::kStrReceiveFailed}},
    };
    if (outcome == ReceiveOutcome::TapeEnd || outcome == ReceiveOutcome::Idle)
        return kExitOk;
    if (outcome == ReceiveOutcome::Stopped || outcome == ReceiveOutcome::Cancelled)
        return kExitInterrupted;
    if (outcome == ReceiveOutcome::NothingCame) {
        printError(options.port.device,
                   "nothing came within " +
                       std::to_string(toDuration(*options.waitSeconds).count()) + " ms");
        return kExitUsage;
    }
    const Failure failure = kFailures.at(outcome);
    printError(options.port.device,
               loadString(failure.message).toStdString() + ": " + receiver.reason().toStdString());
    return failure.exitCode;
}

} // namespace

int runReceive(const CliArgs& args) {
    ReceiveOptions options;
    if (!parseArgs(args, options))
        return kExitUsage;
    const std::unique_ptr<QCoreApplication> app = makePortApplication();

    SerialReceiver receiver;
    receiver.setIdleTime(toDuration(options.idleSeconds));
    if (options.waitSeconds)
        receiver.setFirstByteWait(toDuration(*options.waitSeconds));
    ReceiveOutcome outcome;
    {
        // Ctrl-C ends the reception and keeps what came.
        const InterruptScope<SerialReceiver, &SerialReceiver::stop> interrupt(receiver);
        outcome = receiver.run(QString::fromStdString(options.port.device), options.port.settings);
    }
    const int exitCode = report(outcome, options, receiver);
    if (!keepsWhatCame(outcome))
        return exitCode;
    printFigures(receiver.progress());
    const std::string program = receiver.takeProgram();
    std::string reason;
    if (!writeWholeFile(options.output, program, &reason)) {
        printError(options.output, reason);
        return exitCode == kExitOk ? kExitUsage : exitCode;
    }
    return exitCode;
}
