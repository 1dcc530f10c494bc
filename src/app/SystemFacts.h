#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The two machine facts of the About box, queried and formatted apart.
namespace SystemFacts {

// Total physical memory in bytes (physical pages times page size).
std::uint64_t physicalMemoryBytes();
// Free space for the user on the file system of folder, none when unknown.
std::optional<std::uint64_t> freeDiskBytes(const QString& folder);
// Mount point of the file system holding folder.
QString mountPoint(const QString& folder);

// "%lu KB" with whole kilobytes, rounded down.
QString memoryText(std::uint64_t bytes);
// "%lu KB (ﾄﾞﾗｲﾌﾞ %c:)" with the mount point where the drive letter stood, or
// "不明" when the free space is unknown.
QString diskText(std::optional<std::uint64_t> freeBytes, const QString& mount);

} // namespace SystemFacts
