#include "program/FileSaving.h"

#include "program/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool writeDirectly(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes);
    const int error = errno;
    ::close(fd);
    errno = error;
    return written;
}

// The mode a new file gets: what the user's umask leaves of rw-rw-rw-.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeThroughTemporary(const std::string& path, std::string_view bytes, bool exists,
                           mode_t mode) {
    std::string temporary = programFolder(path) + "/.dovrelin-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    bool written =
        ::fchmod(fd, exists ? mode : newFileMode()) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (written && ::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    const int error = errno;
    ::unlink(temporary.c_str());
    errno = error;
    return false;
}

} // namespace

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string* reason) {
    // A link is followed: the file it names is the one replaced.
    char* resolved = ::realpath(path.c_str(), nullptr);
    const std::string target = resolved ? std::string(resolved) : path;
    std::free(resolved);
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    const bool written = exists && !S_ISREG(info.st_mode)
                             ? writeDirectly(target, bytes)
                             : writeThroughTemporary(target, bytes, exists, info.st_mode & 07777);
    if (!written && reason)
        *reason = std::strerror(errno);
    return written;
}
