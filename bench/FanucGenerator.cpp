#include "FanucGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

constexpr size_t kMacroEvery = 50;

// The loop's body: two cuts in G91 and the count.
constexpr const char* kLoopBody = "G1X1000Y-500F600\nG1X-1000Y500\n#1=#1+1\n";

} // namespace

std::string generateFanucProgram(size_t lines, uint32_t seed) {
    std::mt19937 random(seed);
    const auto uniform = [&](int low, int high) {
        return low + static_cast<int>(random() % uint32_t(high - low + 1));
    };
    std::string out = "%\nO1000(GENERATED)\nG21G17G90G94G54\nT1M6\nS9000M3\nG0X0Y0Z5000\n";
    out.reserve(lines * 28);
    int x = 0;
    int y = 0;
    char block[96];
    for (size_t i = 6; i < lines; ++i) {
        const size_t n = i * 10;
        if (i % kMacroEvery == 0) {
            if (i % (kMacroEvery * 4) == 0)
                std::snprintf(block, sizeof block, "N%zuIF[#100GT0]GOTO%zu\n", n, n + 10);
            else
                std::snprintf(block, sizeof block, "N%zu#100=#100+1\n", n);
            out += block;
            continue;
        }
        const int kind = uniform(0, 99);
        const int nx = std::clamp(x + uniform(-20000, 20000), -200000, 200000);
        const int ny = std::clamp(y + uniform(-20000, 20000), -200000, 200000);
        if (kind < 10) {
            std::snprintf(block, sizeof block, "N%zuG0X%dY%d\n", n, nx, ny);
        } else if (kind < 65) {
            std::snprintf(block, sizeof block, "N%zuG1X%dY%dF%d\n", n, nx, ny,
                          200 + uniform(0, 20) * 50);
        } else {
            const double chord = std::hypot(double(nx - x), double(ny - y));
            const int radius = static_cast<int>(chord / 2) + 1 + uniform(0, 5000);
            std::snprintf(block, sizeof block, "N%zuG%dX%dY%dR%d\n", n, kind < 82 ? 2 : 3, nx,
                          ny, radius);
        }
        out += block;
        x = nx;
        y = ny;
    }
    return out;
}

std::string fanucLoop(size_t passes) {
    return "G91\n#1=0\nWHILE[#1LT" + std::to_string(passes) + "]DO1\n" + kLoopBody + "END1\n";
}

std::string fanucLoopWrittenOut(size_t passes) {
    std::string out = "G91\n#1=0\n";
    out.reserve(passes * 40);
    for (size_t i = 0; i < passes; ++i)
        out += kLoopBody;
    return out;
}
