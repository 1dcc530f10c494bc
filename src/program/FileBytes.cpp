#include "program/FileBytes.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>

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

// The file opened for reading, with its status; null with errno set when it
// cannot be opened or is a folder.
OpenFile openForReading(const std::string& path, struct stat& info) {
    OpenFile file(std::fopen(path.c_str(), "rb"));
    if (!file || fstat(fileno(file.get()), &info) != 0)
        return nullptr;
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return nullptr;
    }
    return file;
}

} // namespace

bool canReadFile(const std::string& path, std::string* reason) {
    struct stat info {};
    if (openForReading(path, info))
        return true;
    if (reason)
        *reason = std::strerror(errno);
    return false;
}

bool readWholeFile(const std::string& path, std::unique_ptr<char[]>& text, size_t& size,
                   std::string* reason) {
    auto fail = [&](int error) {
        if (reason)
            *reason = std::strerror(error);
        return false;
    };
    struct stat info {};
    const OpenFile opened = openForReading(path, info);
    if (!opened)
        return fail(errno);
    FILE* file = opened.get();
    try {
        // The buffer is left uninitialised: every byte of it is read from the file.
        size_t capacity = S_ISREG(info.st_mode) ? static_cast<size_t>(info.st_size) : 0;
        text.reset(new char[capacity]);
        adviseHugePages(text.get(), capacity);
        size = std::fread(text.get(), 1, capacity, file);
        // A file may also grow while it is read.
        char chunk[1 << 16];
        size_t got;
        while (size == capacity && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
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
        return fail(ENOMEM);
    }
    if (std::ferror(file))
        return fail(errno ? errno : EIO);
    return true;
}
