#pragma once

#include <QAbstractListModel>

#include <string_view>

class CTarvikDoc;

// The entries of the G-code list: entry i is line i of the document. An
// entry's text is built only when the view asks for it, so a program of
// millions of lines lists at once. The row count is taken once, at
// construction: a document's lines never change after reading.
class GCodeListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit GCodeListModel(const CTarvikDoc& doc, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The line's first five bytes, two spaces, then the rest; at most
    // kMaxEntryBytes of that are shown, followed by an ellipsis.
    static QString entryText(std::string_view line);

    static constexpr size_t kMaxEntryBytes = 1000;

private:
    const CTarvikDoc& m_doc;
    int m_nRows;
};
