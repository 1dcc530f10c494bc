#include "step/GCodeListModel.h"

#include "model/CTarvikDoc.h"
#include "step/ShiftJisDisplay.h"

#include <algorithm>
#include <string>

namespace {

constexpr size_t kHeadBytes = 5;

} // namespace

GCodeListModel::GCodeListModel(const CTarvikDoc& doc, QObject* parent)
    : QAbstractListModel(parent), m_doc(doc), m_nRows(static_cast<int>(doc.m_lines.size())) {}

int GCodeListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_nRows;
}

QVariant GCodeListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_nRows)
        return {};
    return entryText(m_doc.m_lines[static_cast<size_t>(index.row())]);
}

QString GCodeListModel::entryText(std::string_view line) {
    const std::string_view head = line.substr(0, kHeadBytes);
    const std::string_view rest = line.substr(head.size());
    std::string entry;
    entry.reserve(std::min(line.size() + 2, kMaxEntryBytes));
    entry.append(head).append("  ").append(rest.substr(0, kMaxEntryBytes - head.size() - 2));
    QString text = decodeShiftJisForDisplay(entry);
    if (line.size() + 2 > kMaxEntryBytes)
        text += QChar(char16_t(0x2026));
    return text;
}
