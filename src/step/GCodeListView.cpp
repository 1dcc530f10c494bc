#include "step/GCodeListView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

GCodeListView::GCodeListView(QWidget* parent) : QAbstractItemView(parent) {
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerItem);
}

void GCodeListView::showEntry(const QModelIndex& index) {
    setCurrentIndex(index);
    scrollTo(index);
}

int GCodeListView::rowCount() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int GCodeListView::firstShownRow() const {
    return verticalScrollBar()->value();
}

int GCodeListView::fullRows() const {
    return std::max(1, viewport()->height() / rowHeight());
}

std::pair<int, int> GCodeListView::shownRows() const {
    const int first = firstShownRow();
    const int last = std::min(rowCount() - 1, first + viewport()->height() / rowHeight());
    return {first, last};
}

QRect GCodeListView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model())
        return {};
    // Rows far out of sight are placed at a bounded distance: only their
    // side of the viewport matters.
    const qint64 y = qint64(index.row() - firstShownRow()) * rowHeight();
    const int bounded = int(std::clamp<qint64>(y, -(1 << 24), 1 << 24));
    return {-horizontalOffset(), bounded, std::max(m_contentWidth, viewport()->width()),
            rowHeight()};
}

void GCodeListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid())
        return;
    const int row = index.row();
    const int first = firstShownRow();
    const int rows = fullRows();
    switch (hint) {
    case PositionAtTop:
        verticalScrollBar()->setValue(row);
        break;
    case PositionAtBottom:
        verticalScrollBar()->setValue(row - rows + 1);
        break;
    case PositionAtCenter:
        verticalScrollBar()->setValue(row - rows / 2);
        break;
    case EnsureVisible:
        if (row < first)
            verticalScrollBar()->setValue(row);
        else if (row >= first + rows)
            verticalScrollBar()->setValue(row - rows + 1);
        break;
    }
}

QModelIndex GCodeListView::indexAt(const QPoint& point) const {
    if (point.y() < 0 ||
        point.x() + horizontalOffset() >= std::max(m_contentWidth, viewport()->width()))
        return {};
    const qint64 row = firstShownRow() + qint64(point.y() / rowHeight());
    return row < rowCount() ? model()->index(int(row), 0, rootIndex()) : QModelIndex();
}

QModelIndex GCodeListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int rows = rowCount();
    if (rows == 0)
        return {};
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    int row = current;
    switch (action) {
    case MoveUp:
    case MovePrevious:
        row = current < 0 ? 0 : current - 1;
        break;
    case MoveDown:
    case MoveNext:
        row = current + 1;
        break;
    case MovePageUp:
        row = current - fullRows();
        break;
    case MovePageDown:
        row = current + fullRows();
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    default:
        break;
    }
    return model()->index(std::clamp(row, 0, rows - 1), 0, rootIndex());
}

int GCodeListView::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int GCodeListView::verticalOffset() const {
    return int(std::min<qint64>(INT_MAX, qint64(firstShownRow()) * rowHeight()));
}

bool GCodeListView::isIndexHidden(const QModelIndex&) const {
    return false;
}

void GCodeListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    const QRect shown = rect.normalized();
    const QModelIndex top = indexAt({0, std::max(0, shown.top())});
    QModelIndex bottom = indexAt({0, shown.bottom()});
    if (!top.isValid()) {
        selectionModel()->select(QItemSelection(), command);
        return;
    }
    if (!bottom.isValid())
        bottom = model()->index(rowCount() - 1, 0, rootIndex());
    selectionModel()->select(QItemSelection(top, bottom), command);
}

QRegion GCodeListView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        const QRect top = visualRect(model()->index(range.top(), 0, rootIndex()));
        const QRect bottom = visualRect(model()->index(range.bottom(), 0, rootIndex()));
        region += (top | bottom) & viewport()->rect();
    }
    return region;
}

void GCodeListView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State base = option.state;
    const bool active = isActiveWindow();
    option.palette.setCurrentColorGroup(!isEnabled() ? QPalette::Disabled
                                        : active     ? QPalette::Active
                                                     : QPalette::Inactive);
    // Only the rows the exposed part crosses: a new selection repaints two.
    const QRect exposed = event->rect();
    const int first = firstShownRow() + std::max(0, exposed.top()) / rowHeight();
    const int last = std::min(rowCount() - 1, firstShownRow() + exposed.bottom() / rowHeight());
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = visualRect(index);
        option.state = base;
        option.state.setFlag(QStyle::State_Selected, selectionModel()->isSelected(index));
        option.state.setFlag(QStyle::State_Active, active);
        option.state.setFlag(QStyle::State_HasFocus, hasFocus() && index == currentIndex());
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void GCodeListView::updateGeometries() {
    m_rowHeight = 1;
    if (rowCount() > 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QModelIndex first = model()->index(0, 0, rootIndex());
        m_rowHeight = std::max(1, itemDelegateForIndex(first)->sizeHint(option, first).height());
    }
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(fullRows());
    verticalScrollBar()->setRange(0, std::max(0, rowCount() - fullRows()));
    measureShownRows();
    QAbstractItemView::updateGeometries();
}

void GCodeListView::scrollContentsBy(int dx, int dy) {
    if (dy != 0)
        measureShownRows();
    if (dy == 0)
        viewport()->scroll(dx, 0);
    else
        viewport()->update();
}

void GCodeListView::measureShownRows() {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const auto [first, last] = shownRows();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        m_contentWidth =
            std::max(m_contentWidth, itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    horizontalScrollBar()->setSingleStep(std::max(1, fontMetrics().averageCharWidth()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, m_contentWidth - viewport()->width()));
}
