#include "BareTokenizer.h"

#include "BenchFiles.h"

#include <charconv>
#include <cstring>

namespace {

bool startsNumber(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '.';
}

} // namespace

double bareTokenizer(const std::string& path, size_t& lines) {
    const std::string text = slurp(path);
    double sum = 0;
    lines = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', end - p));
        const char* stop = lf ? lf : end;
        for (const char* q = p; q + 1 < stop; ++q) {
            if (q[0] >= 'A' && q[0] <= 'Z' && startsNumber(q[1])) {
                double v = 0;
                const auto r = std::from_chars(q + 1, stop, v);
                sum += v;
                q = r.ptr - 1;
            }
        }
        ++lines;
        p = lf ? lf + 1 : end;
    }
    return sum;
}
