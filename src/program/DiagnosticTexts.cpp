#include "program/DiagnosticTexts.h"

#include <iterator>

namespace {

struct DiagnosticText {
    DiagnosticId id;
    const char* english;
    const char* japanese;
};

using enum DiagnosticId;

// In the order of DiagnosticId.
constexpr DiagnosticText kTexts[] = {
    {Text, "%1", "%1"},
    {UnexpectedCharacter, "unexpected character '%1'", "予期しない文字 '%1' があります"},
    {UnexpectedByte, "unexpected byte %1", "予期しないﾊﾞｲﾄ %1 があります"},
    {UnclosedComment, "comment without its closing ')'", "ｺﾒﾝﾄを閉じる ')' がありません"},
    {OWordNotAtStart, "an o-word statement must stand at the start of its line",
     "oﾜｰﾄﾞ文は行の先頭に書いてください"},
    {WordWithoutNumber, "the %1 word has no number", "%1 ﾜｰﾄﾞに数値がありません"},
    {WordOutOfRange, "the %1 word's number is out of range", "%1 ﾜｰﾄﾞの数値が範囲外です"},
    {SecondWord, "a second %1 word in one line", "1 行に %1 ﾜｰﾄﾞが 2 つあります"},
    {TooManyCodes, "too many %1 words in one line", "1 行の %1 ﾜｰﾄﾞが多すぎます"},
    {UnknownCodeOfLetter, "unknown %1 code", "不明な %1 ｺｰﾄﾞです"},
    {UnknownCode, "unknown code %1", "不明なｺｰﾄﾞ %1 です"},
    {CodesOfOneGroup, "%1 and %2 cannot stand in one line", "%1 と %2 は同じ行に指令できません"},
    {CodeTwice, "%1 twice in one line", "1 行に %1 が 2 回あります"},
    {CallWithoutP, "%1 needs a P word", "%1 には P ﾜｰﾄﾞが必要です"},
    {ReturnEndsMain, "%1 ends the main program after one pass",
     "%1 でﾒｲﾝﾌﾟﾛｸﾞﾗﾑは 1 回で終了します"},
    {OWordNotAlone, "an O word must stand alone on its line", "O ﾜｰﾄﾞは単独の行に書いてください"},
    {MainEndsAtSubprograms, "the main program ends where its subprograms begin",
     "ｻﾌﾞﾌﾟﾛｸﾞﾗﾑの始まりでﾒｲﾝﾌﾟﾛｸﾞﾗﾑを終了します"},
    {SubprogramWithoutReturn, "the subprogram before has no M99",
     "前のｻﾌﾞﾌﾟﾛｸﾞﾗﾑに M99 がありません"},
    {UnknownWord, "unknown word %1", "不明なﾜｰﾄﾞ %1 です"},
    {AxisWordsTwice, "%1 and %2 cannot stand in one line: both use the axis words",
     "%1 と %2 は同じ行に指令できません(どちらも軸ﾜｰﾄﾞを使います)"},
    {AxisWordsWithoutMotion, "axis words without a motion (G80 is in force)",
     "移動指令のない軸ﾜｰﾄﾞです(G80 が有効です)"},
    {OtherAxesNotDrawn, "the A, B, C, U, V and W axes are not drawn",
     "A, B, C, U, V, W 軸は描画しません"},
    {NegativeFeed, "a feed rate below 0", "送り速度が 0 未満です"},
    {NegativeSpindle, "a spindle speed below 0", "主軸回転数が 0 未満です"},
    {ToolNotWhole, "a tool number must be a whole number from 0",
     "工具番号は 0 以上の整数にしてください"},
    {DwellWithoutP, "G4 needs a P word of 0 seconds or more",
     "G4 には 0 秒以上の P ﾜｰﾄﾞが必要です"},
    {RadiusCompNotApplied,
     "cutter radius compensation is not applied: the programmed path is drawn",
     "工具径補正は行いません(ﾌﾟﾛｸﾞﾗﾑ通りの経路を描画します)"},
    {LengthCompNotApplied, "tool length compensation is not applied: the programmed path is drawn",
     "工具長補正は行いません(ﾌﾟﾛｸﾞﾗﾑ通りの経路を描画します)"},
    {CoordinateDataL, "G10 needs L1, L2, L10, L11 or L20",
     "G10 には L1, L2, L10, L11, L20 のいずれかが必要です"},
    {CoordinateDataP, "G10 needs a P word from 0 to 9", "G10 には 0 から 9 の P ﾜｰﾄﾞが必要です"},
    {RotatedSystem, "only G10 L2 rotates a coordinate system",
     "座標系の回転は G10 L2 で指令してください"},
    {RotatedArcPlane, "arcs in a rotated coordinate system must lie in the XY plane",
     "回転した座標系の円弧は XY 平面で指令してください"},
    {AxisOffsetWithoutAxis, "G92 needs an axis word", "G92 には軸ﾜｰﾄﾞが必要です"},
    {MotionWithoutAxis, "%1 needs an axis word", "%1 には軸ﾜｰﾄﾞが必要です"},
    {MachineFrameMotion, "G53 works with G0 or G1 under G90 only",
     "G53 は G90 の G0 か G1 とだけ使えます"},
    {FeedMoveWithoutF, "a feed move before any F: made all the same",
     "F 指令より前の切削送りです(そのまま移動します)"},
    {InverseTimeWithoutF, "a feed move under G93 without an F word",
     "G93 で F ﾜｰﾄﾞのない切削送りです"},
    {ArcOffPlaneWord, "an arc in this plane takes no %1 word",
     "この平面の円弧に %1 ﾜｰﾄﾞは使えません"},
    {ArcRadiusOrCentre, "an arc needs either an R word or its centre words",
     "円弧には R ﾜｰﾄﾞか中心のﾜｰﾄﾞのどちらかが必要です"},
    {ArcTurns, "the P word of an arc must be a whole number of turns, 1 to 10000",
     "円弧の P ﾜｰﾄﾞは 1 から 10000 の整数(回転数)にしてください"},
    {ArcRadiusTooSmall, "no arc of this radius joins the start and the end",
     "この半径では始点と終点を結ぶ円弧になりません"},
    {ArcRadiusZero, "an arc of radius 0", "半径 0 の円弧です"},
    {ArcEndOffCircle, "the arc's end lies off its circle: drawn as a spiral",
     "円弧の終点が円上にありません(渦巻きとして描画します)"},
    {CycleOutsideXY, "canned cycles are read in the XY plane (G17) only",
     "固定ｻｲｸﾙは XY 平面(G17)でだけ読み込みます"},
    {CycleWithoutRZ, "a canned cycle needs R and Z words", "固定ｻｲｸﾙには R と Z ﾜｰﾄﾞが必要です"},
    {CycleRepeats, "L must be a whole number from 1 to 10000",
     "L は 1 から 10000 の整数にしてください"},
    {CycleNegativeDwell, "a canned cycle's P must be 0 seconds or more",
     "固定ｻｲｸﾙの P は 0 秒以上にしてください"},
    {CycleWithoutQ, "%1 needs a Q word above 0", "%1 には 0 より大きい Q ﾜｰﾄﾞが必要です"},
    {CycleBottomAboveR, "the hole's bottom (Z) lies above its R plane",
     "穴底(Z)が R 点より上にあります"},
    {CycleTooManyPecks, "Q makes more than 10000 pecks", "Q では切込みが 10000 回を超えます"},
    {CycleStopsAtBottom, "G88 stops at each hole's bottom for a retract by hand",
     "G88 は穴底ごとに停止します(手動で退避します)"},
    {ProbeContactAssumed,
     "probe moves are drawn to their programmed point: the path depends on what the probe finds",
     "ﾌﾟﾛｰﾌﾞ移動は指令点まで描画します(経路はﾌﾟﾛｰﾌﾞが触れる位置で変わります)"},
    {SplineOutsideXY, "splines are read in the XY plane (G17) only",
     "ｽﾌﾟﾗｲﾝは XY 平面(G17)でだけ読み込みます"},
    {QuadraticWithoutIJ, "G5.1 needs an I or J word other than 0",
     "G5.1 には 0 でない I か J ﾜｰﾄﾞが必要です"},
    {CubicWithoutPQ, "G5 needs both P and Q words", "G5 には P と Q ﾜｰﾄﾞの両方が必要です"},
    {CubicWithoutIJ, "G5 needs I and J words unless it follows a G5",
     "G5 の直後でない G5 には I と J ﾜｰﾄﾞが必要です"},
    {NurbsOrder, "the L of G5.2 must be a whole number from 2 to 10",
     "G5.2 の L は 2 から 10 の整数にしてください"},
    {NurbsTooFewPoints, "the NURBS has fewer control points than its order L",
     "NURBS の制御点が次数 L より少なくなっています"},
    {ProbeToCurrentPoint, "a probe move to the point it starts at",
     "ﾌﾟﾛｰﾌﾞ移動の終点が始点と同じです"},
    {PolarWithXY, "@ and ^ cannot stand with X or Y in one line",
     "@, ^ と X, Y は同じ行に指令できません"},
    {PolarFromOrigin, "an incremental polar move cannot start at the origin",
     "原点からはｲﾝｸﾘﾒﾝﾀﾙの極座標指令はできません"},
    {ProgramStop, "a program stop (%1): reading goes on",
     "ﾌﾟﾛｸﾞﾗﾑｽﾄｯﾌﾟ(%1)です(読み込みは続けます)"},
    {TooManyMoves, "the program makes too many moves: reading stops here",
     "ﾌﾟﾛｸﾞﾗﾑの移動が多すぎます(ここで読み込みを止めます)"},
    {NumberExpected, "expected a number", "数値がありません"},
    {NumberOutOfRange, "number out of range", "数値が範囲外です"},
    {UnclosedName, "unclosed name: '>' missing", "名前を閉じる '>' がありません"},
    {EmptyName, "empty name", "名前が空です"},
    {ExpressionTooDeep, "expression nested too deeply", "式の入れ子が深すぎます"},
    {ValueExpected, "expected a value", "値がありません"},
    {UnclosedBracket, "unclosed bracket", "括弧 '[' が閉じていません"},
    {OperatorOrBracketExpected, "expected an operator or ']'", "演算子か ']' がありません"},
    {BracketExpected, "expected ']'", "']' がありません"},
    {ResultOutOfRange, "result out of range", "計算結果が範囲外です"},
    {NegativePower, "negative number raised to a non-integer power",
     "負の数を整数でない数でべき乗しています"},
    {DivisionByZero, "division by zero", "0 で割っています"},
    {UnknownFunction, "unknown function", "不明な関数です"},
    {AcosRange, "ACOS of a number outside -1 to 1", "ACOS の引数が -1 から 1 の範囲外です"},
    {AsinRange, "ASIN of a number outside -1 to 1", "ASIN の引数が -1 から 1 の範囲外です"},
    {AtanSlash, "expected '/' after ATAN[...]", "ATAN[...] の後に '/' がありません"},
    {AtanBracket, "expected '[' after ATAN[...]/", "ATAN[...]/ の後に '[' がありません"},
    {LnRange, "LN of zero or a negative number", "LN の引数が 0 以下です"},
    {SqrtRange, "SQRT of a negative number", "SQRT の引数が負の数です"},
    {ExistsArgument, "EXISTS takes one named parameter",
     "EXISTS には名前付きﾊﾟﾗﾒｰﾀを 1 つ指定してください"},
    {ParameterNotWhole, "parameter number is not a whole number", "ﾊﾟﾗﾒｰﾀ番号が整数ではありません"},
    {SettingExpected, "expected a parameter setting", "ﾊﾟﾗﾒｰﾀの設定がありません"},
    {EqualsExpected, "expected '=' after the parameter", "ﾊﾟﾗﾒｰﾀの後に '=' がありません"},
    {OWordLabelExpected, "expected an o-word number, <name> or [expression]",
     "oﾜｰﾄﾞの番号、<名前> か [式] がありません"},
    {OWordNumberNotWhole, "o-word number is not a whole number", "oﾜｰﾄﾞの番号が整数ではありません"},
    {UnknownOWordKeyword, "unknown o-word keyword", "不明な oﾜｰﾄﾞのｷｰﾜｰﾄﾞです"},
    {OWordKeywordExpected, "expected an o-word keyword", "oﾜｰﾄﾞのｷｰﾜｰﾄﾞがありません"},
    {TextAfterOWord, "unexpected text after the o-word statement",
     "oﾜｰﾄﾞ文の後に余分な文字があります"},
    {UnclosedOWordComment, "unclosed comment", "ｺﾒﾝﾄが閉じていません"},
    {OWordExpected, "expected an o-word", "oﾜｰﾄﾞがありません"},
    {OWordTakesNoExpression, "this o-word takes no expression", "この oﾜｰﾄﾞに式は指定できません"},
    {OWordTooManyExpressions, "too many expressions for this o-word",
     "この oﾜｰﾄﾞには式が多すぎます"},
    {BracketedExpressionExpected, "expected an expression in brackets",
     "[ ] で囲んだ式がありません"},
    {ParameterNumberOutOfRange, "parameter number %1 out of range", "ﾊﾟﾗﾒｰﾀ番号 %1 は範囲外です"},
    {ParameterNumberUnsupported, "parameter #%1 is not supported",
     "ﾊﾟﾗﾒｰﾀ #%1 には対応していません"},
    {ParameterUnsupported, "parameter %1 is not supported", "ﾊﾟﾗﾒｰﾀ %1 には対応していません"},
    {ParameterNotSet, "parameter %1 is not set", "ﾊﾟﾗﾒｰﾀ %1 は設定されていません"},
    {ParameterReadOnly, "parameter %1 is read-only", "ﾊﾟﾗﾒｰﾀ %1 は読み出し専用です"},
    {VariableReadsZero, "#%1 reads 0: the machine's value is not known here",
     "#%1 は 0 として読みます(機械の値は分かりません)"},
    {BitwiseNotWhole, "AND, OR and XOR take whole numbers from 0",
     "AND, OR, XOR には 0 以上の整数を指定してください"},
    {CodedDecimalRange, "BIN and BCD take a whole number from 0 of decimal digits",
     "BIN と BCD には 0 以上の整数(10 進の桁)を指定してください"},
    {CommaExpected, "expected ',' between the two values", "2 つの値の間に ',' がありません"},
    {LoopNumber, "DO and END take a number from 1 to 3",
     "DO と END には 1 から 3 の番号を指定してください"},
    {GotoOrThenExpected, "expected GOTO or THEN after IF [...]",
     "IF [...] の後に GOTO か THEN がありません"},
    {DoExpected, "expected DO after WHILE [...]", "WHILE [...] の後に DO がありません"},
    {EndWithoutDo, "END %1 without its DO %1", "END %1 に対応する DO %1 がありません"},
    {DoWithoutEnd, "DO %1 without its END %1", "DO %1 に対応する END %1 がありません"},
    {TextAfterStatement, "unexpected text after the statement", "文の後に余分な文字があります"},
    {SequenceNotWhole, "a sequence number must be a whole number from 0",
     "ｼｰｹﾝｽ番号は 0 以上の整数にしてください"},
    {SequenceNotFound, "no block N%1 in the program: reading stops",
     "ﾌﾟﾛｸﾞﾗﾑにﾌﾞﾛｯｸ N%1 がありません(ここで読み込みを止めます)"},
    {MacroCallWithoutP, "a macro call needs a P word with the program's number",
     "ﾏｸﾛ呼び出しにはﾌﾟﾛｸﾞﾗﾑ番号の P ﾜｰﾄﾞが必要です"},
    {MacroCallRepeats, "the L word of a call must be a whole number from 0",
     "呼び出しの L ﾜｰﾄﾞは 0 以上の整数にしてください"},
    {ProgramNotFound, "no program O%1 in the file nor in the subprogram folders",
     "ﾌﾟﾛｸﾞﾗﾑ O%1 がﾌｧｲﾙにもｻﾌﾞﾌﾟﾛｸﾞﾗﾑの場所にもありません"},
    {TooManyArguments, "more than ten I, J, K sets of arguments",
     "I, J, K の引数が 10 組を超えています"},
    {MacroAlarm, "alarm #3000: %1: reading stops", "ｱﾗｰﾑ #3000: %1(ここで読み込みを止めます)"},
    {MacroMessage, "message #3006: %1", "ﾒｯｾｰｼﾞ #3006: %1"},
};

constexpr bool inIdOrder() {
    for (size_t i = 0; i < std::size(kTexts); ++i) {
        if (kTexts[i].id != DiagnosticId(i))
            return false;
    }
    return std::size(kTexts) == size_t(DiagnosticId::Count);
}
static_assert(inIdOrder(), "one text for each DiagnosticId, in its order");

} // namespace

std::string diagnosticText(const DiagnosticMessage& message, TextLanguage language) {
    const DiagnosticText& text = kTexts[size_t(message.id)];
    const std::string_view pattern =
        language == TextLanguage::English ? text.english : text.japanese;
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const size_t arg = size_t(pattern[++i] - '1');
            if (arg < message.args.size())
                out += message.args[arg];
        } else {
            out += c;
        }
    }
    return out;
}
