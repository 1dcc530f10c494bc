#include "gcode/ExpressionReader.h"

#include "gcode/LineScanning.h"

#include <cmath>
#include <numbers>

namespace {

// Deep enough for any program written by hand or generated; shallow enough
// that nested brackets cannot exhaust the stack.
constexpr int kMaxNesting = 200;
// Values closer than this are equal for EQ, NE, GE and LE.
constexpr double kEqualTolerance = 1e-6;

constexpr double kDegree = std::numbers::pi / 180.0;

enum class Operator : uint8_t {
    Power,
    Times,
    Divide,
    Modulo,
    Plus,
    Minus,
    Equal,
    NotEqual,
    Greater,
    GreaterEqual,
    Less,
    LessEqual,
    And,
    Or,
    Xor,
};

// Groups from the loosest binding (0) to the tightest.
constexpr int kLogicalGroup = 0;

// Custom Macro B binds AND with the products and OR and XOR with the sums.
int groupOf(Operator op, bool macroB) {
    if (macroB && op == Operator::And)
        return 3;
    if (macroB && (op == Operator::Or || op == Operator::Xor))
        return 2;
    switch (op) {
    case Operator::Power:
        return 4;
    case Operator::Times:
    case Operator::Divide:
    case Operator::Modulo:
        return 3;
    case Operator::Plus:
    case Operator::Minus:
        return 2;
    case Operator::Equal:
    case Operator::NotEqual:
    case Operator::Greater:
    case Operator::GreaterEqual:
    case Operator::Less:
    case Operator::LessEqual:
        return 1;
    case Operator::And:
    case Operator::Or:
    case Operator::Xor:
        break;
    }
    return kLogicalGroup;
}

struct NamedOperator {
    std::string_view word;
    Operator op;
};

// No word is the beginning of another, so the first match is the only one.
constexpr NamedOperator kNamedOperators[] = {
    {"MOD", Operator::Modulo},   {"EQ", Operator::Equal},        {"NE", Operator::NotEqual},
    {"GT", Operator::Greater},   {"GE", Operator::GreaterEqual}, {"LT", Operator::Less},
    {"LE", Operator::LessEqual}, {"AND", Operator::And},         {"OR", Operator::Or},
    {"XOR", Operator::Xor},
};

enum class Function : uint8_t {
    Abs,
    Acos,
    Adp,
    Asin,
    Atan,
    Bcd,
    Bin,
    Cos,
    Exp,
    Exists,
    Fix,
    Fup,
    Ln,
    Pow,
    Round,
    Sin,
    Sqrt,
    Tan
};

// Which macro languages have a function.
enum class Languages : uint8_t { Both, OWordsOnly, MacroBOnly };

struct NamedFunction {
    std::string_view word;
    Function function;
    Languages languages = Languages::Both;
};

constexpr NamedFunction kFunctions[] = {
    {"ABS", Function::Abs},
    {"ACOS", Function::Acos},
    {"ADP", Function::Adp, Languages::MacroBOnly},
    {"ASIN", Function::Asin},
    {"ATAN", Function::Atan},
    {"BCD", Function::Bcd, Languages::MacroBOnly},
    {"BIN", Function::Bin, Languages::MacroBOnly},
    {"COS", Function::Cos},
    {"EXP", Function::Exp},
    {"EXISTS", Function::Exists, Languages::OWordsOnly},
    {"FIX", Function::Fix},
    {"FUP", Function::Fup},
    {"LN", Function::Ln},
    {"POW", Function::Pow, Languages::MacroBOnly},
    {"ROUND", Function::Round},
    {"SIN", Function::Sin},
    {"SQRT", Function::Sqrt},
    {"TAN", Function::Tan},
};

// Vacant takes part in arithmetic and in comparisons other than EQ and NE as 0.
double orZero(double value) {
    return isVacant(value) ? 0 : value;
}

// The largest whole number BIN and BCD and the bitwise operators take.
constexpr double kMaxWhole = 4294967295.0;

// Decimal digits to binary-coded decimal and back; false when value is not
// a whole number from 0 or, for BIN, not made of decimal digits.
bool toBcd(double value, double& result) {
    if (!(value >= 0 && value <= 99999999) || value != std::floor(value))
        return false;
    auto number = static_cast<uint64_t>(value);
    uint64_t coded = 0;
    for (int shift = 0; number != 0; shift += 4, number /= 10)
        coded |= (number % 10) << shift;
    result = static_cast<double>(coded);
    return true;
}

bool fromBcd(double value, double& result) {
    if (!(value >= 0 && value <= kMaxWhole) || value != std::floor(value))
        return false;
    auto coded = static_cast<uint64_t>(value);
    uint64_t number = 0;
    for (uint64_t scale = 1; coded != 0; scale *= 10, coded >>= 4) {
        if ((coded & 0xF) > 9)
            return false;
        number += (coded & 0xF) * scale;
    }
    result = static_cast<double>(number);
    return true;
}

double truth(bool b) {
    return b ? 1.0 : 0.0;
}

// One reading of a value from a line; pos moves as the text is taken.
class Evaluation {
public:
    Evaluation(const ParameterStore& store, std::string_view line, size_t pos, LineError& error)
        : m_store(store), m_line(line), m_pos(pos), m_error(error),
          m_macroB(store.customMacroB()) {}

    size_t pos() const { return m_pos; }

    bool value(double& result);
    // A whole expression without brackets around it, as a Custom Macro B setting takes.
    bool expression(double& result) { return operations(kLogicalGroup, result); }
    bool parameterRef(ParameterRef& ref);

private:
    bool enter(size_t at);
    void leave() { --m_depth; }
    bool bracketed(double& result);
    bool operations(int minGroup, double& result);
    bool nextOperator(Operator& op, size_t& at);
    bool apply(Operator op, size_t at, double& left, double right);
    bool bitwise(Operator op, size_t at, double& left, double right);
    bool function(double& result);
    bool functionOf(Function f, size_t at, double& result);
    bool pairFunction(Function f, size_t at, double& result);
    bool exists(double& result);
    bool parameter(double& result);
    bool expect(char c, size_t openedAt, DiagnosticId missing);
    bool finite(double v, size_t at);
    char peek() {
        m_pos = skipBlanks(m_line, m_pos);
        return m_pos < m_line.size() ? m_line[m_pos] : '\0';
    }
    bool atEnd() { return peek() == '\0' && m_pos >= m_line.size(); }
    bool fail(size_t at, DiagnosticMessage message) {
        return failAt(m_error, at, std::move(message));
    }

    const ParameterStore& m_store;
    std::string_view m_line;
    size_t m_pos;
    LineError& m_error;
    bool m_macroB;
    int m_depth = 0;
};

bool Evaluation::enter(size_t at) {
    if (++m_depth > kMaxNesting) {
        --m_depth;
        return fail(at, DiagnosticId::ExpressionTooDeep);
    }
    return true;
}

bool Evaluation::value(double& result) {
    const char c = peek();
    const size_t at = m_pos;
    if (atEnd())
        return fail(at, DiagnosticId::ValueExpected);
    if (!enter(at))
        return false;
    bool ok = false;
    if (c == '[') {
        ok = bracketed(result);
    } else if (c == '#') {
        ok = parameter(result);
    } else if (c == '-' || c == '+') {
        ++m_pos;
        ok = value(result);
        if (ok && c == '-')
            result = -orZero(result);
    } else if (isLetter(c)) {
        ok = function(result);
    } else {
        ok = readUnsignedNumber(m_line, m_pos, result, m_error);
    }
    leave();
    return ok;
}

bool Evaluation::expect(char c, size_t openedAt, DiagnosticId missing) {
    if (atEnd())
        return fail(openedAt, DiagnosticId::UnclosedBracket);
    if (peek() != c)
        return fail(m_pos, missing);
    ++m_pos;
    return true;
}

bool Evaluation::bracketed(double& result) {
    const size_t open = m_pos++;
    return operations(kLogicalGroup, result) &&
           expect(']', open, DiagnosticId::OperatorOrBracketExpected);
}

// Reads an operand and the operators that bind at least as tightly as
// minGroup; operators of one group are taken from left to right.
bool Evaluation::operations(int minGroup, double& result) {
    if (!value(result))
        return false;
    for (;;) {
        const size_t before = m_pos;
        Operator op{};
        size_t at = 0;
        if (!nextOperator(op, at) || groupOf(op, m_macroB) < minGroup) {
            m_pos = before;
            return true;
        }
        double right = 0;
        if (!operations(groupOf(op, m_macroB) + 1, right) || !apply(op, at, result, right))
            return false;
    }
}

bool Evaluation::nextOperator(Operator& op, size_t& at) {
    const char c = peek();
    at = m_pos;
    if (atEnd())
        return false;
    switch (c) {
    case '*':
        ++m_pos;
        if (!m_macroB && peek() == '*') {
            ++m_pos;
            op = Operator::Power;
        } else {
            op = Operator::Times;
        }
        return true;
    case '/':
        op = Operator::Divide;
        break;
    case '+':
        op = Operator::Plus;
        break;
    case '-':
        op = Operator::Minus;
        break;
    default:
        for (const NamedOperator& named : kNamedOperators) {
            if (named.word.front() == toUpperAscii(c) && matchWord(m_line, m_pos, named.word)) {
                op = named.op;
                return true;
            }
        }
        return false;
    }
    ++m_pos;
    return true;
}

bool Evaluation::finite(double v, size_t at) {
    return std::isfinite(v) || fail(at, DiagnosticId::ResultOutOfRange);
}

bool Evaluation::apply(Operator op, size_t at, double& left, double right) {
    if (m_macroB && (op == Operator::Equal || op == Operator::NotEqual) &&
        (isVacant(left) || isVacant(right))) {
        // Vacant equals only vacant.
        const bool equal = isVacant(left) && isVacant(right);
        left = truth(op == Operator::Equal ? equal : !equal);
        return true;
    }
    left = orZero(left);
    right = orZero(right);
    if (m_macroB && (op == Operator::And || op == Operator::Or || op == Operator::Xor))
        return bitwise(op, at, left, right);
    switch (op) {
    case Operator::Power:
        if (left < 0 && right != std::floor(right))
            return fail(at, DiagnosticId::NegativePower);
        left = std::pow(left, right);
        break;
    case Operator::Times:
        left *= right;
        break;
    case Operator::Divide:
        if (right == 0)
            return fail(at, DiagnosticId::DivisionByZero);
        left /= right;
        break;
    case Operator::Modulo:
        if (right == 0)
            return fail(at, DiagnosticId::DivisionByZero);
        // The interpreter's remainder is never negative.
        left = std::fmod(left, right);
        if (left < 0)
            left += std::fabs(right);
        break;
    case Operator::Plus:
        left += right;
        break;
    case Operator::Minus:
        left -= right;
        break;
    case Operator::Equal:
        left = truth(std::fabs(left - right) < kEqualTolerance);
        break;
    case Operator::NotEqual:
        left = truth(!(std::fabs(left - right) < kEqualTolerance));
        break;
    case Operator::Greater:
        left = truth(left > right);
        break;
    case Operator::GreaterEqual:
        left = truth(left > right || std::fabs(left - right) < kEqualTolerance);
        break;
    case Operator::Less:
        left = truth(left < right);
        break;
    case Operator::LessEqual:
        left = truth(left < right || std::fabs(left - right) < kEqualTolerance);
        break;
    case Operator::And:
        left = truth(left != 0 && right != 0);
        break;
    case Operator::Or:
        left = truth(left != 0 || right != 0);
        break;
    case Operator::Xor:
        left = truth((left != 0) != (right != 0));
        break;
    }
    return finite(left, at);
}

// On whole numbers bit by bit; on conditions (0 and 1) that is the logic.
bool Evaluation::bitwise(Operator op, size_t at, double& left, double right) {
    const auto whole = [](double v) { return v >= 0 && v <= kMaxWhole && v == std::floor(v); };
    if (!whole(left) || !whole(right))
        return fail(at, DiagnosticId::BitwiseNotWhole);
    const auto a = static_cast<uint64_t>(left);
    const auto b = static_cast<uint64_t>(right);
    left = static_cast<double>(op == Operator::And ? a & b : op == Operator::Or ? a | b : a ^ b);
    return true;
}

bool Evaluation::function(double& result) {
    const size_t at = m_pos;
    const char first = toUpperAscii(m_line[at]);
    const Languages excluded = m_macroB ? Languages::OWordsOnly : Languages::MacroBOnly;
    for (const NamedFunction& named : kFunctions) {
        size_t end = m_pos;
        if (named.languages != excluded && named.word.front() == first &&
            matchWord(m_line, end, named.word) &&
            skipBlanks(m_line, end) < m_line.size() && m_line[skipBlanks(m_line, end)] == '[') {
            m_pos = end;
            return functionOf(named.function, at, result);
        }
    }
    size_t end = at;
    while (end < m_line.size() && (isLetter(m_line[end]) || isBlank(m_line[end])))
        ++end;
    if (end < m_line.size() && m_line[end] == '[')
        return fail(at, DiagnosticId::UnknownFunction);
    return fail(at, DiagnosticId::ValueExpected);
}

bool Evaluation::functionOf(Function f, size_t at, double& result) {
    peek();
    if (f == Function::Exists)
        return exists(result);
    if (f == Function::Pow || (m_macroB && f == Function::Atan))
        return pairFunction(f, at, result);
    if (!bracketed(result))
        return false;
    const double x = orZero(result);
    switch (f) {
    case Function::Abs:
        result = std::fabs(x);
        break;
    case Function::Acos:
        if (x < -1 || x > 1)
            return fail(at, DiagnosticId::AcosRange);
        result = std::acos(x) / kDegree;
        break;
    case Function::Asin:
        if (x < -1 || x > 1)
            return fail(at, DiagnosticId::AsinRange);
        result = std::asin(x) / kDegree;
        break;
    case Function::Atan: {
        if (peek() != '/')
            return fail(m_pos, DiagnosticId::AtanSlash);
        ++m_pos;
        if (peek() != '[')
            return fail(m_pos, DiagnosticId::AtanBracket);
        double divisor = 0;
        if (!bracketed(divisor))
            return false;
        result = std::atan2(x, divisor) / kDegree;
        break;
    }
    case Function::Adp: {
        // A number written without a point, made a length in least
        // increments of the units in force (#4006: G20 or G21).
        constexpr int32_t kUnitsVariable = 4006;
        double units = 21;
        DiagnosticMessage ignored;
        m_store.read({kUnitsVariable, {}}, units, ignored);
        result = x * (units == 20 ? 0.0001 : 0.001);
        break;
    }
    case Function::Bcd:
        if (!toBcd(x, result))
            return fail(at, DiagnosticId::CodedDecimalRange);
        break;
    case Function::Bin:
        if (!fromBcd(x, result))
            return fail(at, DiagnosticId::CodedDecimalRange);
        break;
    case Function::Cos:
        result = std::cos(x * kDegree);
        break;
    case Function::Exp:
        result = std::exp(x);
        break;
    case Function::Fix:
        // Custom Macro B drops the fraction, toward 0; RS-274/NGC rounds down.
        result = m_macroB ? std::trunc(x) : std::floor(x);
        break;
    case Function::Fup:
        result = m_macroB ? (x < 0 ? std::floor(x) : std::ceil(x)) : std::ceil(x);
        break;
    case Function::Ln:
        if (x <= 0)
            return fail(at, DiagnosticId::LnRange);
        result = std::log(x);
        break;
    case Function::Round:
        result = std::round(x);
        break;
    case Function::Sin:
        result = std::sin(x * kDegree);
        break;
    case Function::Sqrt:
        if (x < 0)
            return fail(at, DiagnosticId::SqrtRange);
        result = std::sqrt(x);
        break;
    case Function::Tan:
        result = std::tan(x * kDegree);
        break;
    case Function::Exists:
    case Function::Pow:
        break;
    }
    return finite(result, at);
}

// POW[a,b] and Custom Macro B's ATAN[a,b] or ATAN[a]/[b].
bool Evaluation::pairFunction(Function f, size_t at, double& result) {
    const size_t open = m_pos++;
    double a = 0;
    double b = 0;
    if (!operations(kLogicalGroup, a))
        return false;
    if (peek() == ',') {
        ++m_pos;
        if (!operations(kLogicalGroup, b) ||
            !expect(']', open, DiagnosticId::OperatorOrBracketExpected))
            return false;
    } else {
        if (!expect(']', open, DiagnosticId::OperatorOrBracketExpected))
            return false;
        if (f == Function::Pow || peek() != '/')
            return fail(m_pos, DiagnosticId::CommaExpected);
        ++m_pos;
        if (peek() != '[')
            return fail(m_pos, DiagnosticId::AtanBracket);
        if (!bracketed(b))
            return false;
    }
    a = orZero(a);
    b = orZero(b);
    if (f == Function::Pow) {
        if (a < 0 && b != std::floor(b))
            return fail(at, DiagnosticId::NegativePower);
        result = std::pow(a, b);
    } else {
        // Fanuc's ATAN gives 0 to 360 degrees.
        result = std::atan2(a, b) / kDegree;
        if (result < 0)
            result += 360;
    }
    return finite(result, at);
}

bool Evaluation::exists(double& result) {
    const size_t open = m_pos++;
    std::string name;
    if (peek() != '#')
        return fail(m_pos, DiagnosticId::ExistsArgument);
    ++m_pos;
    if (peek() != '<')
        return fail(m_pos, DiagnosticId::ExistsArgument);
    if (!readBracketedName(m_line, m_pos, name, m_error))
        return false;
    if (!expect(']', open, DiagnosticId::BracketExpected))
        return false;
    result = truth(m_store.exists(name));
    return true;
}

bool Evaluation::parameterRef(ParameterRef& ref) {
    const size_t hash = m_pos++;
    if (peek() == '<') {
        ref.number = 0;
        return readBracketedName(m_line, m_pos, ref.name, m_error);
    }
    double index = 0;
    if (!value(index))
        return false;
    if (!toWholeNumber(index, ref.number))
        return fail(hash, DiagnosticId::ParameterNotWhole);
    ref.name.clear();
    return true;
}

bool Evaluation::parameter(double& result) {
    const size_t hash = m_pos;
    ParameterRef ref;
    DiagnosticMessage message;
    if (!parameterRef(ref))
        return false;
    return m_store.read(ref, result, message) || fail(hash, std::move(message));
}

} // namespace

bool ExpressionReader::readValue(std::string_view line, size_t& pos, double& value,
                                 LineError& error) const {
    Evaluation evaluation(m_store, line, pos, error);
    const bool ok = evaluation.value(value);
    pos = evaluation.pos();
    return ok;
}

bool ExpressionReader::readAssignment(std::string_view line, size_t& pos,
                                      std::vector<ParameterAssignment>& assignments,
                                      LineError& error) const {
    const size_t hash = skipBlanks(line, pos);
    if (hash >= line.size() || line[hash] != '#')
        return failAt(error, hash, DiagnosticId::SettingExpected);
    Evaluation evaluation(m_store, line, hash, error);
    ParameterAssignment assignment;
    DiagnosticMessage message;
    bool ok = evaluation.parameterRef(assignment.target);
    if (ok && !m_store.writable(assignment.target, message))
        ok = failAt(error, hash, std::move(message));
    size_t at = ok ? skipBlanks(line, evaluation.pos()) : evaluation.pos();
    if (ok && (at >= line.size() || line[at] != '='))
        ok = failAt(error, at, DiagnosticId::EqualsExpected);
    if (ok) {
        ++at;
        if (m_store.customMacroB()) {
            Evaluation value(m_store, line, at, error);
            ok = value.expression(assignment.value);
            at = value.pos();
        } else {
            ok = readValue(line, at, assignment.value, error);
        }
    }
    pos = at;
    if (ok)
        assignments.push_back(std::move(assignment));
    return ok;
}
