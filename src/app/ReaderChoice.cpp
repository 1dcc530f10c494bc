#include "app/ReaderChoice.h"

#include "document/CTarvikDoc.h"
#include "res/ResourceIds.h"

#include <QString>

#include <algorithm>

namespace {

constexpr ReaderChoice kReaders[] = {
    {Dialect::NcData, GCodeDialect::ByContent, "ncd", Res::kCmdViewReadNcData,
     Res::kStrReaderNcData},
    {Dialect::Standard, GCodeDialect::Ngc, "gcode", Res::kCmdViewReadNgc, Res::kStrReaderStandard},
    {Dialect::Standard, GCodeDialect::Fanuc, "fanuc", Res::kCmdViewReadFanuc, Res::kStrReaderFanuc},
    {Dialect::Standard, GCodeDialect::ByContent, "gcode-by-text", 0, 0},
};
constexpr size_t kMenuReaders = 3;

} // namespace

std::span<const ReaderChoice> readerChoices() {
    return std::span(kReaders).first(kMenuReaders);
}

const ReaderChoice* readerNamed(QStringView name) {
    const auto found = std::ranges::find_if(
        kReaders, [name](const ReaderChoice& r) { return name == QLatin1String(r.name); });
    return found != std::end(kReaders) ? &*found : nullptr;
}

const ReaderChoice& readerOf(Dialect dialect, GCodeDialect gcodeDialect) {
    if (dialect == Dialect::NcData)
        return kReaders[0];
    return *std::ranges::find_if(kReaders, [&](const ReaderChoice& r) {
        return r.dialect == dialect && r.gcodeDialect == gcodeDialect;
    });
}

const ReaderChoice& readerThatRead(const CTarvikDoc& doc) {
    return readerOf(doc.m_dialect, doc.m_gcodeDialect);
}
