// libFuzzer target: any bytes must read as a Fanuc program with Custom Macro
// B (expressions, variables, jumps, loops, calls) into a consistent path.
#include "FuzzedReading.h"

#include "gcode/FanucProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    readFuzzedProgram(data, size, &fanucProfile());
    return 0;
}
