#pragma once

#include <memory>
#include <string>
#include <vector>

class CTarvikDoc;
class Projector;
struct ReadOptions;

// Exit codes shared by every command.
constexpr int kExitOk = 0;
constexpr int kExitUsage = 2; // bad usage or unreadable file

using CliArgs = std::vector<std::string>;

int runRecords(const CliArgs& args);
int runPath(const CliArgs& args);
int runInfo(const CliArgs& args);
int runRender(const CliArgs& args);
int runSend(const CliArgs& args);
int runReceive(const CliArgs& args);
int runSimulate(const CliArgs& args);

// Prints one line "dovrelin-cli: subject: reason" on standard error.
void printError(const std::string& subject, const std::string& reason);
// Prints the viewer's failed-open line for path with the system's reason.
void printOpenFailure(const std::string& path, const std::string& reason);
// Thrown when standard output does not take what is written to it (a full
// disk, a closed pipe); error is the system's errno. The command then ends
// with one line on standard error and kExitUsage.
struct OutputFailure {
    int error;
};

// Writes out to standard output and empties it once it holds a megabyte, so
// that a long output streams. Throws OutputFailure.
void writeWhenFull(std::string& out);
// Writes out to standard output and flushes it: kExitOk when all of it got
// there; throws OutputFailure otherwise.
int writeRest(const std::string& out);
// Reads the program file as options say, as the viewer reads it; on failure
// prints the failed-open line and gives null.
std::unique_ptr<CTarvikDoc> readProgram(const std::string& path, const Projector& projector,
                                        const ReadOptions& options);
