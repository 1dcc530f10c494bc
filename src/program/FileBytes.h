#pragma once

#include <cstddef>
#include <memory>
#include <string>

// The whole of a file read into one buffer. Devices and pipes, which have no
// size, are read to their end too. False, with the system's reason, when the
// file cannot be read (a folder cannot) or memory runs out.
bool readWholeFile(const std::string& path, std::unique_ptr<char[]>& text, size_t& size,
                   std::string* reason);
// True when readWholeFile can open the file; the reason otherwise.
bool canReadFile(const std::string& path, std::string* reason);

// The folder a program file lies in, where the subroutine files it calls are
// looked for: "." for a bare file name.
std::string programFolder(const std::string& path);

// The text and the path of a large program take many megabytes that are
// written once, front to back: huge pages save most of the page faults.
void adviseHugePages(void* data, size_t bytes);
