#include "program/NumberScanner.h"

#include <charconv>
#include <limits>
#include <string>

namespace {

// Where std::from_chars reports a range error the value is too large or too
// small; the decimal exponent of the first significant digit tells which.
double outOfRange(std::string_view mantissa, long long exponent) {
    long long position = 0; // decimal exponent of the first significant digit, +1
    bool seenPoint = false;
    bool seenDigit = false;
    for (char c : mantissa) {
        if (c == '.') {
            seenPoint = true;
        } else if (!seenDigit && c == '0') {
            if (seenPoint)
                --position;
        } else {
            if (!seenDigit && seenPoint)
                break;
            seenDigit = true;
            if (!seenPoint)
                ++position;
        }
    }
    return exponent + position > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

} // namespace

double NumberScanning::magnitudeOf(std::string_view written, long long exponent) {
    std::string mantissa;
    for (char c : written)
        if (!isBlank(c))
            mantissa += c;
    std::string text = mantissa;
    if (exponent != 0)
        text += 'e' + std::to_string(exponent);
    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec ==
        std::errc::result_out_of_range)
        return outOfRange(mantissa, exponent);
    return value;
}
