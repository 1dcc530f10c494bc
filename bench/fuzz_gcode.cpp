// libFuzzer target: any bytes must read as an RS-274/NGC program into a
// consistent path.
#include "FuzzedReading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    readFuzzedProgram(data, size, nullptr);
    return 0;
}
