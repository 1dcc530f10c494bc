#include "BareTokenizer.h"

#include "BenchFiles.h"

#include <charconv>
#include <cstring>

namespace {

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

double bareTokenizer(const std::string& path, size_t& words) {
    const std::string text = slurp(path);
    double sum = 0;
    words = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', end - p));
        const char* stop = lf ? lf : end;
        for (const char* q = p; q < stop; ++q) {
            if (*q == '(') {
                while (q < stop && *q != ')')
                    ++q;
            } else if (*q == ';') {
                break;
            } else if (isLetter(*q)) {
                const char* n = q + 1;
                while (n < stop && *n == ' ')
                    ++n;
                double v = 0;
                const auto r = std::from_chars(n, stop, v);
                if (r.ec == std::errc{}) {
                    sum += v;
                    ++words;
                    q = r.ptr - 1;
                }
            }
        }
        p = lf ? lf + 1 : end;
    }
    return sum;
}

double bestTokenizerSeconds(const std::string& path) {
    size_t words = 0;
    volatile double sink = 0; // the sum, so that no run is left out
    return bestSeconds(5, [&] { sink = sink + bareTokenizer(path, words); });
}
