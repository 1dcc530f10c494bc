#include "gcode/OWordLine.h"

#include "gcode/LineScanning.h"

namespace {

constexpr size_t kMaxCallArguments = 30;

struct KeywordForm {
    std::string_view word;
    OWordKeyword keyword;
    size_t minArguments;
    size_t maxArguments;
};

constexpr KeywordForm kForms[] = {
    {"SUB", OWordKeyword::Sub, 0, 0},
    {"ENDSUB", OWordKeyword::EndSub, 0, 1},
    {"CALL", OWordKeyword::Call, 0, kMaxCallArguments},
    {"DO", OWordKeyword::Do, 0, 0},
    {"WHILE", OWordKeyword::While, 1, 1},
    {"ENDWHILE", OWordKeyword::EndWhile, 0, 0},
    {"IF", OWordKeyword::If, 1, 1},
    {"ELSEIF", OWordKeyword::ElseIf, 1, 1},
    {"ELSE", OWordKeyword::Else, 0, 0},
    {"ENDIF", OWordKeyword::EndIf, 0, 0},
    {"REPEAT", OWordKeyword::Repeat, 1, 1},
    {"ENDREPEAT", OWordKeyword::EndRepeat, 0, 0},
    {"BREAK", OWordKeyword::Break, 0, 0},
    {"CONTINUE", OWordKeyword::Continue, 0, 0},
    {"RETURN", OWordKeyword::Return, 0, 1},
};

} // namespace

bool bracketSpan(std::string_view line, size_t& pos, ExpressionText& span, LineError& error) {
    const size_t open = pos;
    int depth = 0;
    size_t at = open;
    std::string name;
    while (at < line.size()) {
        const char c = line[at];
        if (c == '#' && skipBlanks(line, at + 1) < line.size() &&
            line[skipBlanks(line, at + 1)] == '<') {
            at = skipBlanks(line, at + 1);
            if (!readBracketedName(line, at, name, error))
                return false;
            continue;
        }
        if (c == '[') {
            ++depth;
        } else if (c == ']' && --depth == 0) {
            span = {open, at + 1 - open};
            pos = at + 1;
            return true;
        }
        ++at;
    }
    return failAt(error, open, DiagnosticId::UnclosedBracket);
}

namespace {

bool readLabel(std::string_view line, size_t& pos, OWordLine& statement, LineError& error) {
    pos = skipBlanks(line, pos);
    if (pos < line.size() && line[pos] == '<') {
        statement.labelKind = OWordLine::LabelKind::Name;
        return readBracketedName(line, pos, statement.name, error);
    }
    if (pos < line.size() && line[pos] == '[') {
        statement.labelKind = OWordLine::LabelKind::Expression;
        return bracketSpan(line, pos, statement.labelExpression, error);
    }
    const size_t start = pos;
    double number = 0;
    if (pos >= line.size() || !isDigit(line[pos]))
        return failAt(error, start, DiagnosticId::OWordLabelExpected);
    if (!readUnsignedNumber(line, pos, number, error))
        return false;
    if (!toWholeNumber(number, statement.number))
        return failAt(error, start, DiagnosticId::OWordNumberNotWhole);
    statement.labelKind = OWordLine::LabelKind::Number;
    return true;
}

// The longest keyword at pos: "elseif" rather than "else", "endif" of "endif X1".
const KeywordForm* readKeyword(std::string_view line, size_t& pos, LineError& error) {
    const size_t start = skipBlanks(line, pos);
    const KeywordForm* found = nullptr;
    size_t end = start;
    for (const KeywordForm& form : kForms) {
        size_t at = start;
        if (matchWord(line, at, form.word) && at > end) {
            found = &form;
            end = at;
        }
    }
    if (found == nullptr) {
        const bool letter = start < line.size() && isLetter(line[start]);
        failAt(error, start,
               letter ? DiagnosticId::UnknownOWordKeyword : DiagnosticId::OWordKeywordExpected);
        return nullptr;
    }
    pos = end;
    return found;
}

// Only blanks and comments may follow the statement.
bool restIsComment(std::string_view line, size_t pos, LineError& error) {
    for (;;) {
        pos = skipBlanks(line, pos);
        if (pos >= line.size() || line[pos] == ';')
            return true;
        if (line[pos] != '(')
            return failAt(error, pos, DiagnosticId::TextAfterOWord);
        const size_t close = line.find(')', pos);
        if (close == std::string_view::npos)
            return failAt(error, pos, DiagnosticId::UnclosedOWordComment);
        pos = close + 1;
    }
}

} // namespace

bool readOWordLine(std::string_view line, size_t pos, OWordLine& statement, LineError& error) {
    statement = OWordLine{};
    pos = skipBlanks(line, pos);
    if (pos >= line.size() || toUpperAscii(line[pos]) != 'O')
        return failAt(error, pos, DiagnosticId::OWordExpected);
    ++pos;
    if (!readLabel(line, pos, statement, error))
        return false;
    const size_t keywordAt = skipBlanks(line, pos);
    if (statement.labelKind == OWordLine::LabelKind::Number &&
        (keywordAt >= line.size() || !isLetter(line[keywordAt])))
        return restIsComment(line, pos, error);
    const KeywordForm* form = readKeyword(line, pos, error);
    if (form == nullptr)
        return false;
    statement.keyword = form->keyword;
    for (;;) {
        pos = skipBlanks(line, pos);
        if (pos >= line.size() || line[pos] != '[')
            break;
        if (statement.arguments.size() == form->maxArguments)
            return failAt(error, pos,
                          form->maxArguments == 0 ? DiagnosticId::OWordTakesNoExpression
                                                  : DiagnosticId::OWordTooManyExpressions);
        ExpressionText span;
        if (!bracketSpan(line, pos, span, error))
            return false;
        statement.arguments.push_back(span);
    }
    if (statement.arguments.size() < form->minArguments)
        return failAt(error, pos, DiagnosticId::BracketedExpressionExpected);
    return restIsComment(line, pos, error);
}
