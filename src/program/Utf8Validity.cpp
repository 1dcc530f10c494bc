#include "program/Utf8Validity.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

bool isValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p < end) {
        // Programs are mostly ASCII: eight bytes at a time while they are.
        if (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, sizeof word);
            if ((word & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        // The lead byte gives the length and the range of the second byte,
        // which rules out overlong forms, surrogates and too large values.
        std::ptrdiff_t length = 3;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead == 0xE0) {
            low = 0xA0;
        } else if (lead == 0xED) {
            high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else if (lead < 0xE1 || lead > 0xEF) {
            return false; // a continuation byte, C0, C1 or F5 and above
        }
        if (end - p < length || p[1] < low || p[1] > high)
            return false;
        for (std::ptrdiff_t i = 2; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
        }
        p += length;
    }
    return true;
}
