#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Turns the bytes a control punches out over a serial line into the program
// they carry: the leader (NULs and whatever comes before the program's
// first character) and the punch-on and punch-off codes DC2 and DC4 are
// dropped, a program in EIA code is converted to ISO as it comes, and the
// tape ends at its end-of-record code ("%" or EIA's rewind stop) once the
// program has begun, or at an end-of-file byte 0x1A in ISO. Bytes after the
// end are not taken. Plain logic, used on one thread.
class TapeDecoder {
public:
    struct Options {
        // The driver marks bytes received with a framing or parity error
        // as FF 00 byte and doubles a real FF (termios PARMRK).
        bool markedErrors = false;
        // The port reads 8 data bits without parity: an ISO tape punched
        // with even parity brings its parity bit along, to be cleared.
        bool eightBitsNoParity = false;
    };
    enum class Code { Unknown, Iso, Eia };

    TapeDecoder() : TapeDecoder(Options{}) {}
    explicit TapeDecoder(Options options) : m_options(options) {}

    // Takes bytes as they come; true once the tape has ended.
    bool feed(std::string_view bytes);
    // The end without an end-of-record code (the line went quiet): the
    // trailer's NULs are dropped.
    void finish();

    bool ended() const { return m_bEnded; }
    // The program so far, exactly as kept.
    const std::string& program() const { return m_program; }
    std::string takeProgram() { return std::move(m_program); }
    // Every byte that came, leader and marks included.
    std::size_t bytesReceived() const { return m_nBytesReceived; }
    // Complete lines of the program so far (CR LF, LF or a lone CR each end one).
    std::size_t lines() const { return m_nLines; }
    // The last complete line, without its end; the line under way before the first.
    std::string_view lastLine() const;
    // Bytes kept as "?": received with an error, or not a code of the tape's.
    std::size_t errors() const { return m_nErrors; }
    // The 1-based line of the first of them; 0 without errors.
    std::size_t firstErrorLine() const { return m_nFirstErrorLine; }
    Code code() const { return m_code; }

private:
    enum class Mark { None, Escape, Error };
    enum class Parity { Undecided, Clear, Keep };

    void take(unsigned char byte);
    void takeIso(unsigned char byte);
    void takeEia(unsigned char byte);
    void takeError();
    bool isLeader(unsigned char byte) const;
    void decideParity(unsigned char byte);
    void put(char c);
    void endOfRecord();

    Options m_options;
    Code m_code = Code::Unknown;
    Mark m_mark = Mark::None;
    Parity m_parity = Parity::Undecided;
    bool m_bEnded = false;
    bool m_bBody = false;    // something besides "%" and line ends has come
    bool m_bAfterCr = false; // the last byte kept was CR
    std::string m_program;
    std::size_t m_nBytesReceived = 0;
    std::size_t m_nLines = 0;
    std::size_t m_nLineStart = 0;     // where the line under way begins
    std::size_t m_nLastLineStart = 0; // the last complete line
    std::size_t m_nLastLineSize = 0;
    std::size_t m_nErrors = 0;
    std::size_t m_nFirstErrorLine = 0;
};
