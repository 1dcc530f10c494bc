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

int groupOf(Operator op) {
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
    Asin,
    Atan,
    Cos,
    Exp,
    Exists,
    Fix,
    Fup,
    Ln,
    Round,
    Sin,
    Sqrt,
    Tan
};

struct NamedFunction {
    std::string_view word;
    Function function;
};

constexpr NamedFunction kFunctions[] = {
    {"ABS", Function::Abs},       {"ACOS", Function::Acos},   {"ASIN", Function::Asin},
    {"ATAN", Function::Atan},     {"COS", Function::Cos},     {"EXP", Function::Exp},
    {"EXISTS", Function::Exists}, {"FIX", Function::Fix},     {"FUP", Function::Fup},
    {"LN", Function::Ln},         {"ROUND", Function::Round}, {"SIN", Function::Sin},
    {"SQRT", Function::Sqrt},     {"TAN", Function::Tan},
};

double truth(bool b) {
    return b ? 1.0 : 0.0;
}

// One reading of a value from a line; pos moves as the text is taken.
class Evaluation {
public:
    Evaluation(const ParameterStore& store, std::string_view line, size_t pos, LineError& error)
        : m_store(store), m_line(line), m_pos(pos), m_error(error) {}

    size_t pos() const { return m_pos; }

    bool value(double& result);
    bool parameterRef(ParameterRef& ref);

private:
    bool enter(size_t at);
    void leave() { --m_depth; }
    bool bracketed(double& result);
    bool operations(int minGroup, double& result);
    bool nextOperator(Operator& op, size_t& at);
    bool apply(Operator op, size_t at, double& left, double right);
    bool function(double& result);
    bool functionOf(Function f, size_t at, double& result);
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
            result = -result;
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
        if (!nextOperator(op, at) || groupOf(op) < minGroup) {
            m_pos = before;
            return true;
        }
        double right = 0;
        if (!operations(groupOf(op) + 1, right) || !apply(op, at, result, right))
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
        if (peek() == '*') {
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

bool Evaluation::function(double& result) {
    const size_t at = m_pos;
    const char first = toUpperAscii(m_line[at]);
    for (const NamedFunction& named : kFunctions) {
        size_t end = m_pos;
        if (named.word.front() == first && matchWord(m_line, end, named.word) &&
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
    if (!bracketed(result))
        return false;
    const double x = result;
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
    case Function::Cos:
        result = std::cos(x * kDegree);
        break;
    case Function::Exp:
        result = std::exp(x);
        break;
    case Function::Fix:
        result = std::floor(x);
        break;
    case Function::Fup:
        result = std::ceil(x);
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
        break;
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
        ok = readValue(line, at, assignment.value, error);
    }
    pos = at;
    if (ok)
        assignments.push_back(std::move(assignment));
    return ok;
}
