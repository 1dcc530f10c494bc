#include "cli/CliCommands.h"

#include "document/CTarvikDoc.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <cerrno>
#include <cstdio>

void printError(const std::string& subject, const std::string& reason) {
    std::fprintf(stderr, "dovrelin-cli: %s: %s\n", subject.c_str(), reason.c_str());
}

void printOpenFailure(const std::string& path, const std::string& reason) {
    printError(path, loadString(Res::kStrOpenFailed).toStdString() + ": " + reason);
}

namespace {

// Writes out to standard output; throws OutputFailure when any of it did not
// get there.
void writeOut(const std::string& out) {
    errno = 0;
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size())
        throw OutputFailure{errno ? errno : EIO};
}

} // namespace

void writeWhenFull(std::string& out) {
    if (out.size() > (1 << 20)) {
        writeOut(out);
        out.clear();
    }
}

int writeRest(const std::string& out) {
    writeOut(out);
    errno = 0;
    if (std::fflush(stdout) != 0)
        throw OutputFailure{errno ? errno : EIO};
    return kExitOk;
}

std::unique_ptr<CTarvikDoc> readProgram(const std::string& path, const Projector& projector,
                                        const ReadOptions& options) {
    std::string reason;
    std::unique_ptr<CTarvikDoc> doc = CTarvikDoc::read(path, projector, &reason, options);
    if (!doc)
        printOpenFailure(path, reason);
    return doc;
}
