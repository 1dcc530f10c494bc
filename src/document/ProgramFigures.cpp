#include "document/ProgramFigures.h"

#include "document/CTarvikDoc.h"
#include "document/NcdToolPath.h"

ProgramFigures::ProgramFigures(const CTarvikDoc& doc) : m_doc(doc) {}

const MachiningFigures& ProgramFigures::figures(const MachiningOptions& options) {
    if (m_figures && m_options == options)
        return *m_figures;
    const auto lines = static_cast<int64_t>(m_doc.m_lines.size());
    // NC data's path is made afresh rather than kept: it is as large as the records.
    m_figures = m_doc.m_dialect != Dialect::NcData
                    ? MachiningFigures::compute(m_doc.m_path, lines, options)
                    : MachiningFigures::compute(toolPathOfRecords(m_doc), lines, options);
    m_figures->turning = m_doc.m_bTurning;
    m_options = options;
    return *m_figures;
}
