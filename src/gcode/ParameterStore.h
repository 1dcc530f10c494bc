#pragma once

#include "gcode/MachineReadout.h"
#include "program/ToolPath.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A parameter as a program names it: a number (#12), or, when name is not
// empty, a name (#<depth>) already lowered and stripped of blanks. Names starting with
// "_" are global; the others belong to the subroutine call that set them.
struct ParameterRef {
    int32_t number = 0;
    std::string name;
};

// One assignment of a line, made only once the whole line has been read.
struct ParameterAssignment {
    ParameterRef target;
    double value = 0;
};

// The parameters of one running program: numbered #1..#5399, named locals per
// call level, named globals, and the offsets and stored positions that live in
// numbered parameters (so that G10 and G28.1 are seen through #5221 and #5161,
// and assignments to those numbers move the offsets). Positions and offsets
// are millimetres. Unset numbered parameters read 0; an unset name is an error.
class ParameterStore {
public:
    static constexpr int kLastNumber = 5399;
    static constexpr int kCallArguments = 30; // #1..#30, the arguments of a call
    static constexpr int kG28Position = 5161;
    static constexpr int kG30Position = 5181;
    static constexpr int kG92Applied = 5210;
    static constexpr int kG92Offset = 5211;
    static constexpr int kCoordinateSystem = 5220; // 1 (G54) to 9 (G59.3)
    static constexpr int kFirstWorkOffset = 5221;  // G54; each further system 20 on
    static constexpr int kWorkOffsetStep = 20;
    static constexpr int kRotation = 9; // after X, Y, Z, A, B, C, U, V, W
    static constexpr int kCoordinateSystems = 9;

    ParameterStore();

    // The machine whose position and modes the predefined parameters read;
    // without one they are unknown.
    void setMachine(const MachineReadout* machine) { m_machine = machine; }

    // The parameter's value, or false with the reason (an unset name, a number
    // out of range, a built-in parameter this reader cannot know).
    bool read(const ParameterRef& ref, double& value, DiagnosticMessage& message) const;
    // Whether an assignment to the parameter may be made; false with the reason.
    bool writable(const ParameterRef& ref, DiagnosticMessage& message) const;
    // Makes a line's assignments, in order: the last one to a parameter wins.
    // Each must have passed writable().
    void apply(std::span<const ParameterAssignment> assignments);
    // Whether reading the named parameter would give a value.
    bool exists(std::string_view name) const;

    // A subroutine call: the caller's #1..#30 are kept, the arguments go to #1
    // upwards (the rest keep the caller's values), a fresh set of local names
    // begins, and the last returned value is cleared. At most kCallArguments
    // arguments are taken.
    void enterCall(std::span<const double> arguments);
    // The end of a call: #1..#30 and the caller's local names come back and
    // #<_value> / #<_value_returned> tell what the subroutine returned. False
    // when no call is open.
    bool leaveCall(std::optional<double> returned);
    int callLevel() const { return static_cast<int>(m_frames.size()) - 1; }

    Point3 g28Position() const { return triple(kG28Position); }
    void setG28Position(const Point3& p) { setTriple(kG28Position, p); }
    Point3 g30Position() const { return triple(kG30Position); }
    void setG30Position(const Point3& p) { setTriple(kG30Position, p); }
    Point3 g92Offset() const { return triple(kG92Offset); }
    void setG92Offset(const Point3& p) { setTriple(kG92Offset, p); }
    bool g92Applied() const { return m_numbers[kG92Applied] != 0; }
    void setG92Applied(bool applied) { m_numbers[kG92Applied] = applied ? 1 : 0; }
    // system: 1 (G54) to kCoordinateSystems (G59.3).
    Point3 workOffset(int system) const { return triple(workOffsetNumber(system)); }
    void setWorkOffset(int system, const Point3& p) { setTriple(workOffsetNumber(system), p); }
    // The rotation of a system's X and Y about its Z, degrees counter-clockwise.
    double rotation(int system) const { return m_numbers[workOffsetNumber(system) + kRotation]; }
    void setRotation(int system, double degrees) {
        m_numbers[workOffsetNumber(system) + kRotation] = degrees;
    }
    int coordinateSystem() const;
    // A probe move's contact point, in the frame and units of its line: read
    // from #5061 on, with #5070 set to 1; until the first, those are unknown.
    void setProbeResult(const Point3& contact);
    void setCoordinateSystem(int system) { m_numbers[kCoordinateSystem] = system; }

    // The parameters a block of motion may change (the stored positions, the
    // G92 offset and the system in force), to be put back when it fails.
    using BlockSettings = std::array<double, 11>;
    BlockSettings blockSettings() const;
    void restore(const BlockSettings& settings);

private:
    struct Frame {
        std::array<double, kCallArguments> callerArguments{};
        std::unordered_map<std::string, double> locals;
    };

    static int workOffsetNumber(int system);
    Point3 triple(int first) const;
    void setTriple(int first, const Point3& p);
    bool checkNumber(int32_t number, DiagnosticMessage& message) const;
    enum class Builtin : uint8_t { None, Known, Unsupported };
    // A predefined read-only name: its value when this reader knows it.
    Builtin predefined(std::string_view name, double& value) const;

    const MachineReadout* m_machine = nullptr;
    std::vector<double> m_numbers; // index = parameter number; [0] unused
    std::unordered_map<std::string, double> m_globals;
    std::vector<Frame> m_frames;  // [0] the main program's level
    double m_returnedValue = 0;   // #<_value>
    bool m_probed = false;        // #5061 .. #5070 hold a probe's result
    bool m_valueReturned = false; // #<_value_returned>
};
