#include "serial/EiaCode.h"

#include <array>

namespace EiaCode {

namespace {

struct Code {
    unsigned char eia;
    char iso;
};

// Digits are their binary value in channels 1 to 4 (0 is the zone hole of
// channel 6 alone), letters a zone (6 and 7: A to I, 7: J to R, 6: S to Z)
// over a digit, with the parity hole wherever the count would be even.
constexpr Code kCodes[] = {
    {0x20, '0'},         {0x01, '1'},         {0x02, '2'}, {0x13, '3'}, {0x04, '4'},
    {0x15, '5'},         {0x16, '6'},         {0x07, '7'}, {0x08, '8'}, {0x19, '9'},

    {0x61, 'A'},         {0x62, 'B'},         {0x73, 'C'}, {0x64, 'D'}, {0x75, 'E'},
    {0x76, 'F'},         {0x67, 'G'},         {0x68, 'H'}, {0x79, 'I'},

    {0x51, 'J'},         {0x52, 'K'},         {0x43, 'L'}, {0x54, 'M'}, {0x45, 'N'},
    {0x46, 'O'},         {0x57, 'P'},         {0x58, 'Q'}, {0x49, 'R'},

    {0x32, 'S'},         {0x23, 'T'},         {0x34, 'U'}, {0x25, 'V'}, {0x26, 'W'},
    {0x37, 'X'},         {0x38, 'Y'},         {0x29, 'Z'},

    {0x10, ' '},         {0x40, '-'},         {0x70, '+'}, {0x6B, '.'}, {0x3B, ','},
    {0x31, '/'},         {0x1A, '('},         {0x4A, ')'}, {0x0E, '&'}, {0x3E, '\t'},

    {kEndOfRecord, '%'}, {kEndOfBlock, '\n'},
};

// Every byte's ISO character, or 0 for none.
constexpr std::array<char, 256> makeTable() {
    std::array<char, 256> table{};
    for (const Code& code : kCodes)
        table[code.eia] = code.iso;
    return table;
}

constexpr std::array<char, 256> kTable = makeTable();

} // namespace

std::optional<char> toIso(unsigned char code) {
    if (const char iso = kTable[code])
        return iso;
    return std::nullopt;
}

bool isIgnorable(unsigned char code) {
    return code == kBlank || code == kDelete || code == kBackSpace || code == kUpperCase ||
           code == kLowerCase;
}

} // namespace EiaCode
