#pragma once

#include <QImage>

#include <string>

// Writes image as a PNG to output. A regular file, or none yet, is written
// beside itself and renamed into place, so that a failed write leaves no
// picture behind (and an older one as it was); anything else (a device, a
// pipe) is written in place. False, with one line saying why, when any of it
// failed.
bool writePicture(const QImage& image, const std::string& output);
