#include "program/FileBytes.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <unistd.h>

std::string programFolder(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

void adviseHugePages(void* data, size_t bytes) {
    const uintptr_t huge = 2u << 20;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + huge - 1) & ~(huge - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(huge - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

namespace {

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<FILE, FileCloser>;

constexpr size_t kBytesPerProgressCheck = size_t{8} << 20;

// What the address-space limit still leaves this process.
size_t addressRoom() {
    struct rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return SIZE_MAX;
    size_t pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%zu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    const size_t used = pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return limit.rlim_cur > used ? static_cast<size_t>(limit.rlim_cur) - used : 0;
}

// What the system has free for a new buffer: the memory it can give
// without swapping, and the free swap.
size_t systemRoom() {
    FILE* meminfo = std::fopen("/proc/meminfo", "r");
    if (!meminfo)
        return SIZE_MAX;
    size_t kilobytes = 0;
    bool told = false; // a system that does not tell sets no bound
    char line[128];
    char name[64];
    size_t value = 0;
    while (std::fgets(line, sizeof line, meminfo)) {
        if (std::sscanf(line, "%63[^:]: %zu", name, &value) == 2 &&
            (std::strcmp(name, "MemAvailable") == 0 || std::strcmp(name, "SwapFree") == 0)) {
            kilobytes += value;
            told = true;
        }
    }
    std::fclose(meminfo);
    return told ? kilobytes * 1024 : SIZE_MAX;
}

std::string megabytes(size_t bytes) {
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
}

// The file opened for reading, with its status; null with why when it
// cannot be opened or is no regular file. Opened without waiting: a FIFO
// would otherwise hold the open until a writer came.
OpenFile openForReading(const std::string& path, struct stat& info, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 || fstat(fd, &info) != 0) {
        why = std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return nullptr;
    }
    // A device, a FIFO or a socket may never end: /dev/zero would be read
    // until memory runs out.
    if (!S_ISREG(info.st_mode)) {
        why = S_ISDIR(info.st_mode) ? std::strerror(EISDIR)
                                    : "not a regular file (a device, a pipe or a socket)";
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    OpenFile file(::fdopen(fd, "rb"));
    if (!file) {
        why = std::strerror(errno);
        ::close(fd);
    }
    return file;
}

bool failWith(const std::string& why, std::string* reason) {
    if (reason)
        *reason = why;
    return false;
}

} // namespace

bool canReadFile(const std::string& path, std::string* reason) {
    struct stat info {};
    std::string why;
    return openForReading(path, info, why) || failWith(why, reason);
}

bool readWholeFile(const std::string& path, std::unique_ptr<char[]>& text, size_t& size,
                   std::string* reason, ReadProgress* progress) {
    struct stat info {};
    std::string why;
    const OpenFile opened = openForReading(path, info, why);
    if (!opened)
        return failWith(why, reason);
    FILE* file = opened.get();
    size_t capacity = static_cast<size_t>(info.st_size);
    const size_t room = std::min(addressRoom(), systemRoom());
    if (capacity > room)
        return failWith("the file (" + megabytes(capacity) +
                            ") is larger than the memory free for it (" + megabytes(room) + ")",
                        reason);
    // Asked between chunks, so that a large file on a slow disk stops at
    // once. The share told is the share parsed, which starts after this.
    const auto stopped = [&] { return progress && !progress->proceed(0, capacity); };
    try {
        // The buffer is left uninitialised: every byte of it is read from the file.
        text.reset(new char[capacity]);
        adviseHugePages(text.get(), capacity);
        size = 0;
        while (size < capacity) {
            if (size > 0 && stopped())
                return failWith(std::strerror(ECANCELED), reason);
            const size_t got = std::fread(text.get() + size, 1,
                                          std::min(kBytesPerProgressCheck, capacity - size), file);
            size += got;
            if (got == 0)
                break;
        }
        // A file may also grow while it is read.
        char chunk[1 << 16];
        size_t got;
        while (size == capacity && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
            if (stopped())
                return failWith(std::strerror(ECANCELED), reason);
            const size_t grown = std::max(capacity * 2, size + got);
            std::unique_ptr<char[]> larger(new char[grown]);
            std::memcpy(larger.get(), text.get(), size);
            std::memcpy(larger.get() + size, chunk, got);
            text = std::move(larger);
            capacity = grown;
            size += got;
            size += std::fread(text.get() + size, 1, capacity - size, file);
        }
    } catch (const std::bad_alloc&) {
        text.reset();
        return failWith(std::strerror(ENOMEM), reason);
    }
    if (std::ferror(file))
        return failWith(std::strerror(errno ? errno : EIO), reason);
    return true;
}
