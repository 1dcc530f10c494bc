// libFuzzer target: any bytes, read line by line as parameter settings, values
// and o-word statements, must read without a crash, an out-of-bounds access or
// undefined behaviour; every value read is finite and every error has a column
// within its line.
#include "gcode/ExpressionReader.h"
#include "gcode/LineScanning.h"
#include "gcode/OWordLine.h"
#include "gcode/ParameterStore.h"
#include "program/DiagnosticTexts.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

constexpr int kMaxCallLevel = 20;

void check(bool condition) {
    if (!condition)
        std::abort();
}

void checkError(const LineError& error, std::string_view line) {
    check(error.column >= 1 && size_t(error.column) <= line.size() + 1);
    check(!diagnosticText(error.message, TextLanguage::English).empty());
}

void runStatement(ParameterStore& store, std::string_view line) {
    OWordLine statement;
    LineError error;
    if (!readOWordLine(line, 0, statement, error)) {
        checkError(error, line);
        return;
    }
    const ExpressionReader reader(store);
    std::vector<double> values;
    for (const ExpressionText& argument : statement.arguments) {
        check(argument.offset + argument.length <= line.size());
        size_t pos = argument.offset;
        double value = 0;
        if (!reader.readValue(line, pos, value, error)) {
            checkError(error, line);
            return;
        }
        // A value read in place ends where the statement's brackets said it would.
        check(pos == argument.offset + argument.length && std::isfinite(value));
        values.push_back(value);
    }
    if (statement.keyword == OWordKeyword::Call && store.callLevel() < kMaxCallLevel)
        store.enterCall(values);
    if (statement.keyword == OWordKeyword::Return || statement.keyword == OWordKeyword::EndSub) {
        const std::optional<double> returned =
            values.empty() ? std::nullopt : std::optional<double>(values.front());
        const bool open = store.callLevel() > 0;
        check(store.leaveCall(returned) == open);
    }
}

void runSettings(ParameterStore& store, std::string_view line) {
    const ExpressionReader reader(store);
    std::vector<ParameterAssignment> assignments;
    size_t pos = 0;
    for (;;) {
        pos = skipBlanks(line, pos);
        if (pos >= line.size())
            break;
        const size_t start = pos;
        LineError error;
        double value = 0;
        const bool ok = line[pos] == '#' ? reader.readAssignment(line, pos, assignments, error)
                                         : reader.readValue(line, pos, value, error);
        if (!ok) {
            checkError(error, line);
            break;
        }
        check(pos > start && pos <= line.size() && std::isfinite(value));
    }
    for (const ParameterAssignment& a : assignments)
        check(std::isfinite(a.value));
    store.apply(assignments);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ParameterStore store;
    size_t start = 0;
    while (start <= bytes.size()) {
        const size_t end = std::min(bytes.find('\n', start), bytes.size());
        const std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && (line.front() == 'o' || line.front() == 'O'))
            runStatement(store, line);
        else
            runSettings(store, line);
        start = end + 1;
    }
    return 0;
}
