#include "serial/TapeDecoder.h"

#include "serial/EiaCode.h"

#include <bit>

namespace {

constexpr unsigned char kMarkByte = 0xFF;
constexpr unsigned char kPunchOn = 0x12;  // DC2
constexpr unsigned char kPunchOff = 0x14; // DC4
constexpr unsigned char kEndOfFile = 0x1A;
constexpr unsigned char kDelete = 0x7F;

bool evenHoles(unsigned char byte) {
    return std::popcount(byte) % 2 == 0;
}

} // namespace

bool TapeDecoder::feed(std::string_view bytes) {
    for (const char c : bytes) {
        if (m_bEnded)
            return true;
        ++m_nBytesReceived;
        const auto byte = static_cast<unsigned char>(c);
        if (!m_options.markedErrors) {
            take(byte);
            continue;
        }
        switch (m_mark) {
        case Mark::None:
            if (byte == kMarkByte)
                m_mark = Mark::Escape;
            else
                take(byte);
            break;
        case Mark::Escape:
            m_mark = Mark::None;
            if (byte == 0x00) {
                m_mark = Mark::Error;
            } else {
                take(kMarkByte);
                if (byte != kMarkByte && !m_bEnded)
                    take(byte);
            }
            break;
        case Mark::Error:
            m_mark = Mark::None;
            takeError();
            break;
        }
    }
    return m_bEnded;
}

void TapeDecoder::finish() {
    if (m_mark == Mark::Escape && !m_bEnded)
        take(kMarkByte);
    m_mark = Mark::None;
    while (!m_program.empty() && m_program.back() == '\0')
        m_program.pop_back();
    m_bEnded = true;
}

std::string_view TapeDecoder::lastLine() const {
    if (m_nLines == 0)
        return std::string_view(m_program).substr(m_nLineStart);
    return std::string_view(m_program).substr(m_nLastLineStart, m_nLastLineSize);
}

// Before the program's first character only the leader comes: feed, delete
// and the punch codes. That first character tells the code: an EIA punch
// begins with its rewind stop or an end of block, which ISO never does.
bool TapeDecoder::isLeader(unsigned char byte) const {
    return byte == 0x00 || byte == kDelete || byte == kMarkByte || byte == kPunchOn ||
           byte == kPunchOff;
}

void TapeDecoder::take(unsigned char byte) {
    if (m_code == Code::Unknown) {
        if (isLeader(byte))
            return;
        m_code =
            byte == EiaCode::kEndOfRecord || byte == EiaCode::kEndOfBlock ? Code::Eia : Code::Iso;
    }
    if (m_code == Code::Eia)
        takeEia(byte);
    else
        takeIso(byte);
}

// ISO bytes are kept exactly, but for the punch codes and, on a port that
// reads the parity bit as data, the parity bit.
void TapeDecoder::takeIso(unsigned char byte) {
    if (m_options.eightBitsNoParity) {
        decideParity(byte);
        if (m_parity == Parity::Clear)
            byte &= 0x7F;
    }
    if (byte == kPunchOn || byte == kPunchOff)
        return;
    if (byte == kEndOfFile) {
        m_bEnded = true;
        return;
    }
    if (byte == '%' && m_bBody) {
        endOfRecord();
        return;
    }
    put(static_cast<char>(byte));
}

// An ISO tape punched with even parity has an even number of holes in every
// byte; the first byte that could not be so (an odd count), or that shows
// the parity bit set on an even count, settles it. Bytes before it read the
// same either way.
void TapeDecoder::decideParity(unsigned char byte) {
    if (m_parity != Parity::Undecided)
        return;
    if (!evenHoles(byte))
        m_parity = Parity::Keep;
    else if (byte & 0x80)
        m_parity = Parity::Clear;
}

void TapeDecoder::takeEia(unsigned char byte) {
    if (EiaCode::isIgnorable(byte) || byte == kPunchOn || byte == kPunchOff)
        return;
    const std::optional<char> iso = EiaCode::toIso(byte);
    if (!iso) {
        takeError();
        return;
    }
    if (*iso == '%' && m_bBody) {
        endOfRecord();
        return;
    }
    put(*iso);
}

void TapeDecoder::takeError() {
    ++m_nErrors;
    if (m_nFirstErrorLine == 0)
        m_nFirstErrorLine = m_nLines + 1;
    put('?');
}

void TapeDecoder::endOfRecord() {
    put('%');
    m_bEnded = true;
}

void TapeDecoder::put(char c) {
    const bool lineEnd = c == '\n' || c == '\r';
    if (!lineEnd && c != '%')
        m_bBody = true;
    const bool crLf = c == '\n' && m_bAfterCr;
    m_bAfterCr = c == '\r';
    m_program.push_back(c);
    if (crLf) {
        m_nLineStart = m_program.size();
        return;
    }
    if (lineEnd) {
        ++m_nLines;
        m_nLastLineStart = m_nLineStart;
        m_nLastLineSize = m_program.size() - 1 - m_nLineStart;
        m_nLineStart = m_program.size();
    }
}
