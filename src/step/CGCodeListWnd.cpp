#include "step/CGCodeListWnd.h"

#include "document/CTarvikDoc.h"
#include "res/ResourceIds.h"
#include "step/GCodeListModel.h"
#include "step/GCodeListView.h"
#include "widgets/DialogTemplate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kWidthChars = 40;
constexpr int kFontPoints = 9;
constexpr int kMarkWidth = 6; // pixels
// What an entry takes besides its mark and text: the space between them and
// the margins about the text.
constexpr int kEntryPadding = 12; // pixels

QFont listFont() {
    return DialogTemplate::fontFor(QStringLiteral("ＭＳ　ゴシック"), kFontPoints);
}

} // namespace

CGCodeListWnd::CGCodeListWnd(const CTarvikDoc& doc)
    : QWidget(nullptr, Qt::Tool), m_doc(doc), m_pModel(new GCodeListModel(doc, this)),
      m_wndStatusBar(new QStatusBar(this)), m_wndList(new GCodeListView(this)) {
    m_wndList->setObjectName(QString::number(Res::kCtlGCodeList));
    m_wndList->setFont(listFont());
    m_wndList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_wndList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_wndList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_wndList->setTextElideMode(Qt::ElideNone);
    // A standard program's lines carry a narrow mark, as high as the text.
    m_wndList->setIconSize(QSize(kMarkWidth, QFontMetrics(m_wndList->font()).height()));
    m_wndList->setModel(m_pModel);
    m_wndStatusBar->setObjectName(QString::number(Res::kIdwStatusBar));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_wndList, 1);
    layout->addWidget(m_wndStatusBar);
    setFocusProxy(m_wndList); // the keyboard moves the list's selection
    m_positionListener = doc.currentMove().listen([this](int, std::optional<int> line) {
        if (line)
            selectLine(*line);
    });
}

CGCodeListWnd::~CGCodeListWnd() {
    m_doc.currentMove().forget(m_positionListener);
}

CGCodeListWnd* CGCodeListWnd::create(const CTarvikDoc& doc, const QWidget* mainWindow) {
    auto* wnd = new CGCodeListWnd(doc);
    wnd->setAttribute(Qt::WA_DeleteOnClose);
    wnd->setAttribute(Qt::WA_ShowWithoutActivating);
    if (mainWindow)
        wnd->placeBeside(*mainWindow);
    wnd->show();
    // The window system's frame is known only once the window is shown.
    if (mainWindow)
        wnd->placeBeside(*mainWindow);
    return wnd;
}

int CGCodeListWnd::preferredWidth() {
    const QStyle* style = QApplication::style();
    const int text = kWidthChars * QFontMetrics(listFont()).horizontalAdvance(QLatin1Char('0'));
    return text + kMarkWidth + kEntryPadding + style->pixelMetric(QStyle::PM_ScrollBarExtent) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
}

void CGCodeListWnd::placeBeside(const QWidget& mainWindow) {
    // Qt sizes the client area and places the frame; what the window system
    // adds around the client is known only once shown.
    const QSize decoration = frameGeometry().size() - geometry().size();
    const int width = preferredWidth() + decoration.width();
    const QRect frame = mainWindow.frameGeometry();
    const int right = frame.x() + frame.width();
    QRect placed(mainWindow.isMaximized() ? right - width : right, frame.y(), width,
                 frame.height());
    // Inside the available area of the screen: moved left or up from its
    // right or bottom edge just enough, never out past its left or top edge.
    if (const QScreen* screen = mainWindow.screen()) {
        const QRect area = screen->availableGeometry();
        placed.moveLeft(std::max(area.left(), std::min(placed.left(), area.right() + 1 - width)));
        placed.moveTop(
            std::max(area.top(), std::min(placed.top(), area.bottom() + 1 - placed.height())));
    }
    move(placed.topLeft());
    resize(placed.size() - decoration);
}

void CGCodeListWnd::selectLine(int k) {
    const QModelIndex index = m_pModel->index(k, 0);
    if (!index.isValid()) {
        m_wndList->clearSelection();
        m_wndList->setCurrentIndex(QModelIndex());
        return;
    }
    m_wndList->showEntry(index);
}

int CGCodeListWnd::selectedLine() const {
    const QModelIndexList rows = m_wndList->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}
