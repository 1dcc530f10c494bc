// dovrelin-cli: the viewer's reading, drawing and sending for scripts.
#include "cli/CliCommands.h"
#include "res/Version.h"

#include <cerrno>
#include <new>
#include <system_error>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Command {
    const char* name;
    int (*run)(const CliArgs&);
};

constexpr Command kCommands[] = {
    {"records", runRecords}, {"path", runPath}, {"info", runInfo},
    {"render", runRender},   {"send", runSend},   {"receive", runReceive},
    {"simulate", runSimulate},
};

int usage() {
    std::fprintf(stderr, "dovrelin-cli: usage: dovrelin-cli records FILE [--dialect ncd|gcode|fanuc]"
                         " [--summary]\n"
                         "       dovrelin-cli path FILE [--dialect ncd|gcode|fanuc] [--block-delete]"
                         " [--summary]\n"
                         "       (records, path, info and render also take --no-point"
                         " increment|mm and --subprograms DIR, repeatable)\n"
                         "       dovrelin-cli info FILE [--dialect ncd|gcode|fanuc] [--json]"
                         " [--rapid MM_PER_MIN] [--tool-change SECONDS]\n"
                         "       dovrelin-cli render FILE -o OUT.png [--dialect ncd|gcode|fanuc]"
                         " [--size WxH] [--upto N] [--max-rect] [--workpiece W,D]\n"
                         "       dovrelin-cli send FILE --device PATH [--dialect ncd|gcode|fanuc]"
                         " [--from LINE] [--leader N] [--baud N] [--data 5..8]"
                         " [--parity none|even|odd] [--stop 1|2] [--flow none|rtscts|xonxoff]"
                         " [--xoff-wait SECONDS]\n"
                         "       dovrelin-cli receive --device PATH -o FILE [--idle SECONDS]"
                         " [--wait SECONDS] [--baud N] [--data 5..8]"
                         " [--parity none|even|odd] [--stop 1|2] [--flow none|rtscts|xonxoff]\n"
                         "       dovrelin-cli simulate FILE [--dialect ncd|gcode|fanuc]"
                         " [--stock X0,Y0,Z0,X1,Y1,Z1] [--cell MM] [--heights OUT.png] [--json]\n");
    return kExitUsage;
}

// A command that runs out of memory or threads says so for its file and
// ends as when the file cannot be read.
int runGuarded(const Command& command, const CliArgs& args) {
    std::string reason;
    try {
        return command.run(args);
    } catch (const OutputFailure& failure) {
        printError("standard output", std::strerror(failure.error));
        return kExitUsage;
    } catch (const std::bad_alloc&) {
        reason = std::strerror(ENOMEM);
    } catch (const std::system_error& error) {
        reason = error.code().message();
    }
    printOpenFailure(args.empty() ? command.name : args.front(), reason);
    return kExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return usage();
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("dovrelin-cli %s\n", Version::kText);
        if (std::fflush(stdout) == 0)
            return kExitOk;
        printError("standard output", std::strerror(errno));
        return kExitUsage;
    }
    const CliArgs args(argv + 2, argv + argc);
    for (const Command& command : kCommands) {
        if (std::strcmp(argv[1], command.name) == 0)
            return runGuarded(command, args);
    }
    printError(argv[1], "unknown command");
    return kExitUsage;
}
