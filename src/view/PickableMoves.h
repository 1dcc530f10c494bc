#pragma once

#include "geometry/WidePoint.h"
#include "geometry/ViewProjection.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

class Projector;
struct MoveRecord;
struct ToolPath;

// The drawn moves of one picture as picking sees them: item i is the i-th
// thing the picture draws (a record of NC data in the axonometric view, a
// move of the executed path otherwise), with the chain of picture points it
// is drawn through. A small value any thread may use while the records or
// the path it names live; it never changes them.
class PickableMoves {
public:
    // Records drawn by the Projector in whole units, item i being record i.
    static PickableMoves ofRecords(const std::vector<MoveRecord>& records,
                                   const Projector& projector);
    // An executed path in a view. byLine: its moves count the document by
    // the line that made them (NC data's path, a move per record), else
    // move i is the document's move i.
    static PickableMoves ofPath(const ToolPath& path, const ViewProjection& projection,
                                bool byLine);

    size_t count() const;
    // Appends the points item i is drawn through; none for a record
    // without a move.
    void chainOf(size_t item, std::vector<WidePoint>& out) const;
    // The document's move that drew item i.
    int documentMove(size_t item) const;
    // How many items a picture drawn up to the document's move current shows.
    size_t shownItems(int current) const;
    // The items [first, last) the document's move drew.
    std::pair<size_t, size_t> itemsOf(int move) const;
    // Where the document's move ends in the picture: the last point it is
    // drawn through; none when it draws nothing.
    std::optional<WidePoint> endOf(int move) const;

private:
    PickableMoves(const std::vector<MoveRecord>* records, const Projector* projector,
                  const ToolPath* path, const ViewProjection& projection, bool byLine);
    // The first item drawn by a document move above move.
    size_t itemsUpTo(int move) const;

    const std::vector<MoveRecord>* m_records;
    const Projector* m_projector;
    const ToolPath* m_path;
    ViewProjection m_projection;
    bool m_byLine;
};
