#pragma once

#include <cstddef>

// Told, now and then while a program is read, how many of its bytes are
// parsed; answers whether the reading should go on. Called on the reading's
// own thread.
class ReadProgress {
public:
    // False stops the reading: it then gives no document.
    virtual bool proceed(size_t bytesDone, size_t bytesTotal) = 0;

protected:
    ~ReadProgress() = default;
};
