#pragma once

#include "program/ReadProgress.h"

#include <cstddef>
#include <memory>
#include <string>

// The whole of a regular file read into one buffer, asking progress (when
// given) between chunks of a few megabytes whether to go on. False, with the
// reason, when the file cannot be read: a folder, a device, a pipe or a
// socket (which may never end) is refused, and so is a file larger than the
// memory left (the address-space limit and the system's free memory); also
// when memory runs out or progress stops the reading.
bool readWholeFile(const std::string& path, std::unique_ptr<char[]>& text, size_t& size,
                   std::string* reason, ReadProgress* progress = nullptr);
// True when readWholeFile can open the file, without waiting for it (a
// FIFO is refused at once); the reason otherwise.
bool canReadFile(const std::string& path, std::string* reason);

// The folder a program file lies in, where the subroutine files it calls are
// looked for: "." for a bare file name.
std::string programFolder(const std::string& path);

// The text and the path of a large program take many megabytes that are
// written once, front to back: huge pages save most of the page faults.
void adviseHugePages(void* data, size_t bytes);
