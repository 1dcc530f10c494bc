#pragma once

#include "gcode/LineError.h"
#include "gcode/ParameterStore.h"

#include <string_view>
#include <vector>

// Reads the values of standard G-code wherever a number may stand: a plain
// number, a parameter (#3, ##2, #[1+2], #<name>), a function (SIN[30]) or an
// expression in brackets with the interpreter's operators and precedence.
// Letters may be of either case and blanks may stand anywhere, also inside
// numbers and names. Angles are degrees. Every result is finite: what would
// not be (a division by zero, SQRT of a negative number, an overflow) is an
// error with the column where it happened. Reading never goes past the view.
class ExpressionReader {
public:
    explicit ExpressionReader(const ParameterStore& store) : m_store(store) {}

    // Reads one value from line at pos (blanks first are skipped) and moves pos
    // past it. On an error, pos is left where reading stopped.
    bool readValue(std::string_view line, size_t& pos, double& value, LineError& error) const;

    // Reads one parameter setting ("#1 = [#2 * 2]", "#<depth>=-3") at pos and
    // adds it to the line's assignments, which the store makes only once the
    // whole line has been read (so that "#1=2 G1 X#1" moves to the old #1).
    bool readAssignment(std::string_view line, size_t& pos,
                        std::vector<ParameterAssignment>& assignments, LineError& error) const;

private:
    const ParameterStore& m_store;
};
