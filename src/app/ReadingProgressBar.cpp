#include "app/ReadingProgressBar.h"

#include "app/ReadingJob.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int kRefreshMs = 50;
}

ReadingProgressBar::ReadingProgressBar(ReadingJob& job, QWidget* parent)
    : QWidget(parent), m_job(&job), m_bar(new QProgressBar), m_refresh(new QTimer(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QFileInfo(job.path()).fileName()));
    m_bar->setRange(0, 1000);
    m_bar->setFormat(QStringLiteral("%p%"));
    m_bar->setMaximumWidth(160);
    layout->addWidget(m_bar);
    auto* cancel = new QPushButton(loadString(Res::kStrCancelReading));
    layout->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, &job, &ReadingJob::cancel);
    connect(&job, &QObject::destroyed, this, &QObject::deleteLater);
    connect(m_refresh, &QTimer::timeout, this, &ReadingProgressBar::refresh);
    // No taller than a line of the status bar's text: a pane that made the
    // bar taller, even hidden, would shrink the window area, and every open
    // program would be drawn again for it, once as it comes and once as it goes.
    setMaximumHeight(fontMetrics().height());
    hide();
    QTimer::singleShot(kShowAfterMs, this, [this] {
        refresh();
        show();
        m_refresh->start(kRefreshMs);
    });
}

void ReadingProgressBar::refresh() {
    if (!m_job)
        return;
    const int permille = m_job->permille();
    // Every byte parsed and still at work (a standard program running its
    // loops, the first picture drawn): no share to tell, only that it works.
    if (permille >= 1000) {
        m_bar->setRange(0, 0);
        return;
    }
    m_bar->setRange(0, 1000);
    m_bar->setValue(permille);
}
