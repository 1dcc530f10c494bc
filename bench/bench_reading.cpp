// Reading speed and memory: the program reader against a bare tokenizer that
// only splits the file into lines, skips comments and converts every number with from_chars.
#include "BareTokenizer.h"
#include "BenchFiles.h"
#include "BenchTable.h"
#include "ProgramGenerator.h"

#include "geometry/Projector.h"
#include "document/CTarvikDoc.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Time to open a program written to a file, once; the file is removed again.
double secondsToOpen(const std::string& bytes, const Projector& projector) {
    const std::string path = writeTemp(bytes, "large.ncd");
    size_t lines = 0;
    const double seconds = bestSeconds(1, [&] {
        if (const std::unique_ptr<CTarvikDoc> doc = CTarvikDoc::read(path, projector))
            lines = doc->m_lines.size();
    });
    std::remove(path.c_str());
    return lines > 0 ? seconds : -1;
}

} // namespace

int main() {
    const Projector projector = Projector::standard();
    const size_t kLines = 1'000'000;
    const std::string program = generateProgram(kLines, 20261220);
    const std::string path = writeTemp(program, "1m.ncd");

    volatile double sink = 0;
    const double bare = bestTokenizerSeconds(path);
    const double reading = bestSeconds(
        5, [&] { sink = sink + double(CTarvikDoc::read(path, projector)->m_lines.size()); });

    const long before = residentBytes();
    std::unique_ptr<CTarvikDoc> doc = CTarvikDoc::read(path, projector);
    const long after = residentBytes();
    // What the document holds beyond the file's bytes, exactly, and as the
    // process's resident memory grew (freed pages of earlier runs make that lower).
    const double perLine =
        double(doc->m_lines.memoryBytes() + doc->m_moves.capacity() * sizeof(MoveRecord)) /
        doc->m_lines.size();
    const double residentPerLine =
        double(after - before - long(program.size())) / doc->m_lines.size();

    BenchTable table("Reading a generated program of 1,000,000 lines (" +
                     std::to_string(program.size() / 1000000) + " MB)");
    table.row("bare tokenizer (read, split, comments, from_chars)", bare, "s", "");
    table.row("reading the program", reading, "s", "<= 2x tokenizer");
    table.row("reading / tokenizer", reading / bare, "x", "<= 2");
    table.row("reading speed", kLines / reading / 1e6, "M lines/s", ">= 6");
    table.row("memory beyond the file's size", perLine, "bytes/line", "<= 128");
    table.row("resident memory growth beyond the file", residentPerLine, "bytes/line", "");
    doc.reset();

    table.row("5,000,000-line program opens in",
              secondsToOpen(generateProgram(5 * kLines, 7), projector), "s", "opens");
    table.row("one 100 MB line opens in",
              secondsToOpen("N0001G1X" + std::string(100'000'000, '7'), projector), "s", "opens");
    std::remove(path.c_str());
    return 0;
}
