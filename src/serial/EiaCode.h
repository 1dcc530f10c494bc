#pragma once

#include <optional>

// The EIA RS-244 tape code of 8-channel punched tape, as a control punches a
// program in it: channels 1 to 4 are bits 0 to 3 (the digit 1, 2, 4, 8),
// channel 5 (bit 4) the odd parity hole, channels 6 and 7 (bits 5 and 6) the
// zone holes and channel 8 (bit 7) the end of block.
namespace EiaCode {

// The codes with a meaning of their own besides characters.
constexpr unsigned char kEndOfRecord = 0x0B; // rewind stop: ISO's "%"
constexpr unsigned char kEndOfBlock = 0x80;  // ISO's line end
constexpr unsigned char kBlank = 0x00;       // tape feed
constexpr unsigned char kDelete = 0x7F;      // all holes: a punching error rubbed out
constexpr unsigned char kBackSpace = 0x2A;
constexpr unsigned char kUpperCase = 0x7C;
constexpr unsigned char kLowerCase = 0x3D;

// What an EIA code reads as in ISO/ASCII: letters upper case, the end of
// record "%", the end of block LF. Codes that carry no character (blank,
// delete, back space, the case shifts) and codes that are not EIA at all
// (an even number of holes among others) give none; isIgnorable tells the
// two apart.
std::optional<char> toIso(unsigned char code);
// True for the codes a reader passes over: blank, delete, back space and the
// two case shifts.
bool isIgnorable(unsigned char code);

} // namespace EiaCode
