#include "app/ReaderChoice.h"

#include "res/ResourceIds.h"

#include <algorithm>

namespace {

constexpr ReaderChoice kChoices[] = {
    {Dialect::NcData, "ncd", Res::kCmdViewReadNcData, Res::kStrReaderNcData},
    {Dialect::Standard, "gcode", Res::kCmdViewReadNgc, Res::kStrReaderStandard},
    {Dialect::Fanuc, "fanuc", Res::kCmdViewReadFanuc, Res::kStrReaderFanuc},
};

} // namespace

std::span<const ReaderChoice> readerChoices() {
    return kChoices;
}

const ReaderChoice& readerChoice(Dialect dialect) {
    return *std::ranges::find(kChoices, dialect, &ReaderChoice::dialect);
}
