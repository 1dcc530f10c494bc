#pragma once

#include <QAbstractItemView>

// The list of a program's lines, one row of one height each (the first
// entry's). Every position is arithmetic on the row number, so nothing is
// kept per row: a list of millions of lines takes no memory of its own and
// shows at once; only the rows in sight are measured and painted. The
// vertical scroll bar counts rows; the horizontal one covers the widest
// entry shown so far.
class GCodeListView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit GCodeListView(QWidget* parent = nullptr);

    // Makes the entry current and scrolls it into view.
    void showEntry(const QModelIndex& index);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int rowCount() const;
    int rowHeight() const { return m_rowHeight; }
    int firstShownRow() const;
    // Rows wholly inside the viewport, at least one.
    int fullRows() const;
    // The rows the viewport shows, in part or whole: first to last.
    std::pair<int, int> shownRows() const;
    // Widens the content to the widest entry in sight.
    void measureShownRows();

    int m_rowHeight = 1;    // pixels
    int m_contentWidth = 0; // pixels: the widest entry measured
};
