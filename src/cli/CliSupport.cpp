#include "cli/CliCommands.h"

#include "document/CTarvikDoc.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <cstdio>

void printError(const std::string& subject, const std::string& reason) {
    std::fprintf(stderr, "dovrelin-cli: %s: %s\n", subject.c_str(), reason.c_str());
}

void printOpenFailure(const std::string& path, const std::string& reason) {
    printError(path, loadString(Res::kStrOpenFailed).toStdString() + ": " + reason);
}

void writeWhenFull(std::string& out) {
    if (out.size() > (1 << 20)) {
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
    }
}

int writeRest(const std::string& out) {
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? kExitOk : kExitUsage;
}

std::unique_ptr<CTarvikDoc> readProgram(const std::string& path, const Projector& projector,
                                        const ReadOptions& options) {
    std::string reason;
    std::unique_ptr<CTarvikDoc> doc = CTarvikDoc::read(path, projector, &reason, options);
    if (!doc)
        printOpenFailure(path, reason);
    return doc;
}
