#include "app/SystemFacts.h"

#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QFile>
#include <QStorageInfo>

#include <sys/statvfs.h>
#include <unistd.h>

namespace SystemFacts {

std::uint64_t physicalMemoryBytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::optional<std::uint64_t> freeDiskBytes(const QString& folder) {
    struct statvfs info {};
    if (statvfs(QFile::encodeName(folder).constData(), &info) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(info.f_bavail) * static_cast<std::uint64_t>(info.f_frsize);
}

QString mountPoint(const QString& folder) {
    return QStorageInfo(folder).rootPath();
}

QString memoryText(std::uint64_t bytes) {
    return loadString(Res::kStrMemory)
        .replace(QStringLiteral("%lu"), QString::number(bytes / 1024));
}

QString diskText(std::optional<std::uint64_t> freeBytes, const QString& mount) {
    if (!freeBytes)
        return loadString(Res::kStrUnknown);
    return loadString(Res::kStrDisk)
        .replace(QStringLiteral("%lu"), QString::number(*freeBytes / 1024))
        .replace(QStringLiteral("%c:"), mount);
}

} // namespace SystemFacts
