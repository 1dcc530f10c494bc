#pragma once

#include <optional>
#include <string_view>

// What a program reads of the machine running it through the predefined
// parameters (#<_x>, #<_feed>, #5420 ...): its position, modes and settings,
// in the program's units.
class MachineReadout {
public:
    virtual ~MachineReadout() = default;
    // The value of a predefined name ("_x"), or none when the machine has no
    // such value.
    virtual std::optional<double> machineValue(std::string_view name) const = 0;
};
