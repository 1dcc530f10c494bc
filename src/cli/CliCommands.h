#pragma once

#include <memory>
#include <string>
#include <vector>

class CTarvikDoc;
class Projector;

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

// Prints one line "dovrelin-cli: subject: reason" on standard error.
void printError(const std::string& subject, const std::string& reason);
// Prints the viewer's failed-open line for path with the system's reason.
void printOpenFailure(const std::string& path, const std::string& reason);
// Writes out to standard output and empties it once it holds a megabyte, so
// that a long output streams.
void writeWhenFull(std::string& out);
// Writes out to standard output: kExitOk when all of it got there.
int writeRest(const std::string& out);
// Reads the program file; on failure prints the failed-open line and gives null.
std::unique_ptr<CTarvikDoc> readProgram(const std::string& path, const Projector& projector);
