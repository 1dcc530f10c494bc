#include "gcode/LineScanning.h"

#include <charconv>
#include <cmath>

size_t skipBlanks(std::string_view line, size_t pos) {
    while (pos < line.size() && isBlank(line[pos]))
        ++pos;
    return pos;
}

bool matchWord(std::string_view line, size_t& pos, std::string_view word) {
    size_t at = pos;
    for (char letter : word) {
        at = skipBlanks(line, at);
        if (at >= line.size() || toUpperAscii(line[at]) != letter)
            return false;
        ++at;
    }
    pos = at;
    return true;
}

bool readUnsignedNumber(std::string_view line, size_t& pos, double& value, LineError& error) {
    const size_t start = skipBlanks(line, pos);
    bool point = false;
    bool digits = false;
    bool blanksInside = false;
    size_t at = start;
    size_t last = start; // one past the number's last digit or point
    for (;;) {
        const size_t next = skipBlanks(line, at);
        if (next >= line.size())
            break;
        const char c = line[next];
        if (isDigit(c)) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        blanksInside = blanksInside || next != at;
        at = next + 1;
        last = at;
    }
    if (!digits)
        return failAt(error, start, DiagnosticId::NumberExpected);
    // Most numbers are written without blanks and convert in place.
    std::string joined;
    std::string_view text = line.substr(start, last - start);
    if (blanksInside) {
        for (char c : text)
            if (!isBlank(c))
                joined.push_back(c);
        text = joined;
    }
    const auto status = std::from_chars(text.data(), text.data() + text.size(), value).ec;
    if (status == std::errc::result_out_of_range) {
        // Too many digits to hold: only the large side is an error; a tiny value is 0.
        if (text.find_first_of("123456789") < text.find('.'))
            return failAt(error, start, DiagnosticId::NumberOutOfRange);
        value = 0;
    }
    pos = last;
    return true;
}

bool readBracketedName(std::string_view line, size_t& pos, std::string& name, LineError& error) {
    const size_t open = pos;
    name.clear();
    size_t at = open + 1;
    while (at < line.size() && line[at] != '>') {
        if (!isBlank(line[at]))
            name.push_back(line[at] >= 'A' && line[at] <= 'Z' ? char(line[at] - 'A' + 'a')
                                                              : line[at]);
        ++at;
    }
    if (at >= line.size())
        return failAt(error, open, DiagnosticId::UnclosedName);
    if (name.empty())
        return failAt(error, open, DiagnosticId::EmptyName);
    pos = at + 1;
    return true;
}

bool toWholeNumber(double value, int32_t& number) {
    if (!(value > -2147483648.5 && value < 2147483647.5))
        return false;
    const double nearest = std::round(value);
    if (std::fabs(value - nearest) > 0.0001)
        return false;
    number = static_cast<int32_t>(nearest);
    return true;
}

bool failAt(LineError& error, size_t pos, DiagnosticMessage message) {
    error.column = static_cast<int32_t>(pos) + 1;
    error.message = std::move(message);
    return false;
}
