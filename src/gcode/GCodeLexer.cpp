#include "gcode/GCodeLexer.h"

#include "gcode/LineScanning.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Exact powers of ten: a mantissa below 2^53 divided by one of them is the
// correctly rounded value, the same as from_chars gives.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr uint64_t kExactMantissa = uint64_t(1) << 53;
constexpr const char* kOWordAlone = "an o-word statement must stand at the start of its line";

class LineScanner {
public:
    LineScanner(std::string_view line, size_t from, const ExpressionReader& reader,
                GCodeBlock& block)
        : m_line(line), m_pos(from), m_reader(reader), m_block(block) {}

    void run() {
        skipBlanks();
        if (m_pos < m_line.size() && m_line[m_pos] == '%') {
            m_block.percent = true;
            return;
        }
        if (m_pos < m_line.size() && m_line[m_pos] == '/') {
            m_block.blockDelete = true;
            ++m_pos;
        }
        while (!m_block.failed()) {
            skipBlanks();
            if (m_pos >= m_line.size())
                return;
            const char c = m_line[m_pos];
            if (c == ';')
                return;
            if (c == '(')
                skipComment();
            else if (c == '#')
                readAssignment();
            else if (isLetter(c) || (c == ':' && m_block.empty()))
                readWord();
            else
                failAtCharacter(c);
        }
    }

private:
    void skipBlanks() { m_pos = ::skipBlanks(m_line, m_pos); }

    void fail(size_t at, std::string message) {
        m_block.errorColumn = static_cast<int32_t>(at + 1);
        m_block.error = std::move(message);
    }

    void fail(const LineError& error) {
        m_block.errorColumn = error.column;
        m_block.error = error.message;
    }

    void failAtCharacter(char c) {
        if (c >= 0x21 && c <= 0x7e)
            return fail(m_pos, std::string("unexpected character '") + c + "'");
        char code[8];
        std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(c));
        fail(m_pos, std::string("unexpected byte ") + code);
    }

    void skipComment() {
        const size_t close = m_line.find(')', m_pos);
        if (close == std::string_view::npos)
            return fail(m_pos, "comment without its closing ')'");
        m_pos = close + 1;
    }

    // A letter followed by another letter after an O number: o-word control flow.
    bool oWordFollows() {
        const size_t at = ::skipBlanks(m_line, m_pos);
        return at + 1 < m_line.size() && isLetter(m_line[at]) && isLetter(m_line[at + 1]);
    }

    void readAssignment() {
        LineError error;
        if (!m_reader.readAssignment(m_line, m_pos, m_block.assignments, error))
            fail(error);
    }

    // A value other than a plain number: a parameter, an expression in
    // brackets or a function, after an optional sign.
    bool valueFollows() const {
        size_t at = m_pos;
        if (at < m_line.size() && (m_line[at] == '+' || m_line[at] == '-'))
            at = ::skipBlanks(m_line, at + 1);
        if (at >= m_line.size())
            return false;
        const char c = m_line[at];
        return c == '#' || c == '[' ||
               (isLetter(c) && at + 1 < m_line.size() && isLetter(m_line[at + 1]));
    }

    void readWord() {
        const size_t start = m_pos;
        const char letter = m_line[m_pos] == ':' ? 'O' : toUpperAscii(m_line[m_pos]);
        ++m_pos;
        skipBlanks();
        if (letter == 'O' && m_pos < m_line.size() &&
            (m_line[m_pos] == '<' || m_line[m_pos] == '['))
            return fail(start, kOWordAlone);
        double value = 0;
        const size_t valueStart = m_pos;
        if (!readNumber(value)) {
            m_pos = valueStart;
            if (!valueFollows())
                return fail(start, std::string("the ") + letter + " word has no number");
            LineError error;
            if (!m_reader.readValue(m_line, m_pos, value, error))
                return fail(error);
        }
        if (!std::isfinite(value))
            return fail(start, std::string("the ") + letter + " word's number is out of range");
        if (letter == 'O' && oWordFollows())
            return fail(start, kOWordAlone);
        if (letter == 'G' || letter == 'M')
            return addCode(letter, value, start);
        const uint32_t bit = 1u << (letter - 'A');
        if (m_block.letters & bit)
            return fail(start, std::string("a second ") + letter + " word in one line");
        m_block.letters |= bit;
        m_block.values[letter - 'A'] = value;
        m_block.columns[letter - 'A'] = static_cast<int32_t>(start + 1);
    }

    void addCode(char letter, double value, size_t start) {
        int32_t& count = letter == 'G' ? m_block.gCount : m_block.mCount;
        auto& codes = letter == 'G' ? m_block.gCodes : m_block.mCodes;
        if (count == GCodeBlock::kMaxCodes)
            return fail(start, std::string("too many ") + letter + " words in one line");
        const double tenths = value * 10;
        const bool whole =
            tenths >= 0 && tenths < 1e6 && std::fabs(tenths - std::round(tenths)) < 1e-6;
        codes[count++] = {whole ? static_cast<int32_t>(std::lround(tenths)) : -1,
                          static_cast<int32_t>(start + 1)};
    }

    // An optional sign, then digits with at most one point, blanks anywhere.
    bool readNumber(double& value) {
        bool negative = false;
        if (m_pos < m_line.size() && (m_line[m_pos] == '+' || m_line[m_pos] == '-')) {
            negative = m_line[m_pos] == '-';
            ++m_pos;
            skipBlanks();
        }
        uint64_t mantissa = 0;
        int digits = 0;
        int decimals = 0;
        bool point = false;
        bool exact = true;
        const size_t first = m_pos;
        size_t last = m_pos;
        for (; m_pos < m_line.size(); ++m_pos) {
            const char c = m_line[m_pos];
            if (isDigit(c)) {
                ++digits;
                if (mantissa >= kExactMantissa / 10)
                    exact = false;
                mantissa = mantissa * 10 + uint64_t(c - '0');
                decimals += point;
            } else if (c == '.' && !point) {
                point = true;
            } else if (!isBlank(c)) {
                break;
            } else {
                continue;
            }
            last = m_pos + 1;
        }
        m_pos = last; // trailing blanks belong to what follows
        if (digits == 0)
            return false;
        if (exact && decimals < 23) {
            value = double(mantissa) / kPowersOfTen[decimals];
        } else {
            m_digits.clear();
            for (size_t i = first; i < last; ++i) {
                if (!isBlank(m_line[i]))
                    m_digits += m_line[i];
            }
            const auto result =
                std::from_chars(m_digits.data(), m_digits.data() + m_digits.size(), value);
            // Out of range: too large when a digit other than 0 stands before the point.
            if (result.ec == std::errc::result_out_of_range)
                value = m_digits.find_first_of("123456789") < m_digits.find('.') ? HUGE_VAL : 0;
        }
        if (negative)
            value = -value;
        return true;
    }

    std::string_view m_line;
    size_t m_pos;
    const ExpressionReader& m_reader;
    GCodeBlock& m_block;
    std::string m_digits;
};

} // namespace

void GCodeLexer::lex(std::string_view line, size_t from, const ExpressionReader& reader,
                     GCodeBlock& block) {
    block.letters = 0;
    block.gCount = 0;
    block.mCount = 0;
    block.blockDelete = false;
    block.percent = false;
    block.errorColumn = 0;
    block.error.clear();
    block.assignments.clear();
    LineScanner(line, from, reader, block).run();
    // A NUL does not end the line: it is a fault where it stands, even in a
    // comment, unless a fault stands before it.
    const size_t nul = line.find('\0', from);
    const auto column = static_cast<int32_t>(nul + 1);
    if (nul != std::string_view::npos && (block.errorColumn == 0 || block.errorColumn > column)) {
        block.errorColumn = column;
        block.error = "unexpected byte 0x00";
    }
}
