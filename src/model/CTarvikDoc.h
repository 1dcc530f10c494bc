#pragma once

#include "geometry/Projector.h"
#include "model/BlockParser.h"
#include "model/MoveRecord.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CGCodeListWnd;

// One opened NC program: its lines exactly as read and one record per line.
// Lines and records never change after reading; only m_nCurrent and the list
// window pointer do. Used on the user-interface thread, except that the serial
// sender reads m_lines while its modal dialog keeps the document open.
class CTarvikDoc {
public:
    CTarvikDoc() = default;
    CTarvikDoc(const CTarvikDoc&) = delete;
    CTarvikDoc& operator=(const CTarvikDoc&) = delete;
    virtual ~CTarvikDoc() = default;

    // Reads a whole program file. False, with the system's reason, when the
    // file cannot be read. An empty file is not read: the state stays as built.
    bool readFile(const std::string& path, const Projector& projector,
                  std::string* reason = nullptr);
    // Reads a program held in memory; empty bytes leave the state as built.
    void readBytes(std::string bytes, const Projector& projector);

    MoveType ClassifyBlock(int index) const;
    unsigned ParseWords(int index, BlockWords& words) const;

    int moveCount() const { return static_cast<int>(m_moves.size()); }

    bool m_bLoaded = false;
    std::vector<std::string_view> m_lines; // views into the file's bytes, without line ends
    std::vector<MoveRecord> m_moves;       // m_moves[i] belongs to m_lines[i]
    int m_nCurrent = -1;                   // last record shown; -1 nothing
    double m_dMaxX = 0;
    double m_dMinY = 0;
    double m_dMinZ = 0;
    std::array<PicturePoint, 4> m_ptCorner{}; // largest cutting rectangle
    CGCodeListWnd* m_pGCodeList = nullptr;    // not owned; cleared when it closes

private:
    void Serialize(const Projector& projector);

    void adoptText(std::unique_ptr<char[]> text, size_t size, const Projector& projector);

    std::unique_ptr<char[]> m_pText; // the file's bytes, kept once; m_lines view into it
    size_t m_nTextSize = 0;
};
