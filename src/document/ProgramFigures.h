#pragma once

#include "figures/MachiningFigures.h"

#include <optional>

class CTarvikDoc;

// The machining figures of one document, worked out when first asked for and
// again only when the machine's options change. Used on the user-interface
// thread; the document must outlive it.
class ProgramFigures {
public:
    explicit ProgramFigures(const CTarvikDoc& doc);

    // The figures of the document's path (NC data: the path of its records)
    // with these options; valid until the next call with other options.
    const MachiningFigures& figures(const MachiningOptions& options);

private:
    const CTarvikDoc& m_doc;
    MachiningOptions m_options;
    std::optional<MachiningFigures> m_figures;
};
