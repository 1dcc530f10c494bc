#pragma once

#include <string>
#include <string_view>

// Writes bytes as the whole of the file at path. A regular file (or one not
// there yet) is written through a temporary file in the same folder that is
// renamed into place once all of it is on the disk, so a failed write (a
// full disk) leaves the old file whole and no half-written one; a device or
// a pipe is written directly. False, with the system's reason, on failure.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string* reason);
