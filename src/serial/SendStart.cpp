#include "serial/SendStart.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace {

std::string_view trimmedStart(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : line.substr(first);
}

bool isPercentLine(std::string_view line) {
    return trimmedStart(line).starts_with('%');
}

// "O1234", "O<NAME>" or ":1234": where a Fanuc-style program names itself.
// A lower-case "o" starts an o-word statement, not a header.
bool isHeaderLine(std::string_view line) {
    const std::string_view text = trimmedStart(line);
    if (text.size() < 2)
        return false;
    const char next = text[1];
    return (text[0] == 'O' && (std::isdigit(static_cast<unsigned char>(next)) || next == '<')) ||
           (text[0] == ':' && std::isdigit(static_cast<unsigned char>(next)));
}

} // namespace

SendStart SendStart::fromLine(const LineIndex& lines, std::size_t startLine) {
    SendStart start;
    const std::size_t from = startLine == 0 ? 0 : startLine - 1;
    std::optional<std::size_t> percent;
    for (std::size_t i = 0; i < std::min(from, lines.size()); ++i) {
        if (!percent && isPercentLine(lines[i]))
            percent = i;
        if (isHeaderLine(lines[i])) {
            if (percent)
                start.m_header.push_back(*percent);
            start.m_header.push_back(i);
            start.m_from = from;
            return start;
        }
    }
    return start; // at or before the header, or no header: the whole program
}

std::size_t SendStart::lineCount(std::size_t total) const {
    return m_header.size() + (m_from < total ? total - m_from : 0);
}

bool isRestartLine(std::string_view line) {
    const char* end = line.data() + line.size();
    bool afterLetter = false; // a letter inside a name (SIN, #<tool>) starts no word
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        const char c = static_cast<char>(std::toupper(byte));
        const char* p = line.data() + i + 1;
        while (p < end && (*p == ' ' || *p == '\t'))
            ++p;
        const bool number = p < end && (std::isdigit(static_cast<unsigned char>(*p)) || *p == '#');
        if (c == '(' || c == '<') {
            const std::size_t close = line.find(c == '(' ? ')' : '>', i);
            if (close == std::string_view::npos)
                return false;
            i = close;
        } else if (c == ';') {
            return false;
        } else if (!afterLetter && number && (c == 'N' || c == 'T')) {
            return true;
        } else if (!afterLetter && number && c == 'M') {
            unsigned value = 0;
            const auto result = std::from_chars(p, end, value);
            if (result.ec == std::errc() && value == 6 && (result.ptr == end || *result.ptr != '.'))
                return true;
        }
        afterLetter = std::isalpha(byte) != 0;
    }
    return false;
}
