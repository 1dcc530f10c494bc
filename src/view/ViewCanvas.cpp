#include "view/ViewCanvas.h"

#include "geometry/ParallelRuns.h"
#include "view/LayeredDrawing.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

// Products of 64-bit pixel distances need more than 64 bits when a line is
// clipped far from its start.
__extension__ using Int128 = __int128;

// Lines up to this many steps are walked whole with a bounds test per pixel;
// longer ones that leave the image jump to the part inside.
constexpr int64_t kShortLine = 4096;

// A pen's pattern from each line's start: which of its steps are drawn, a bit
// each from the lowest, over its period of steps.
struct PenPattern {
    uint32_t bits;
    int period;
};

PenPattern patternOf(Pen::Style style) {
    switch (style) {
    case Pen::Style::Dot:
        return {0b000111, 6}; // 3 on, 3 off
    case Pen::Style::DashDot:
        return {0b000'111'000'111111111111, 21}; // 12 on, 3 off, 3 on, 3 off
    case Pen::Style::Solid:
        break;
    }
    return {1, 1};
}

// Bresenham's line in closed form: at major step i the minor offset is
// i * dMinor / n rounded half up, i.e. floor((2 i dMinor + n) / 2n).
struct MinorOffset {
    int64_t n;
    int64_t dMinor;

    int64_t at(int64_t i) const {
        return static_cast<int64_t>((Int128{2} * i * dMinor + n) / (Int128{2} * n));
    }
    int64_t remainderAt(int64_t i) const {
        return static_cast<int64_t>((Int128{2} * i * dMinor + n) % (Int128{2} * n));
    }
};

// First step in [lo, hi) whose offset is at least q; hi when there is none.
int64_t firstStepReaching(const MinorOffset& m, int64_t lo, int64_t hi, int64_t q) {
    while (lo < hi) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (m.at(mid) >= q)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// Steps i with start + sign * i inside [0, limit), as [first, last) within [0, n).
void stepsInside(int64_t start, int sign, int64_t limit, int64_t n, int64_t& first, int64_t& last) {
    if (sign > 0) {
        first = -start;
        last = limit - start;
    } else {
        first = start - limit + 1;
        last = start + 1;
    }
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, n);
}

} // namespace

void ViewCanvas::resize(int width, int height) {
    m_image = QImage(width, height, QImage::Format_RGB32);
    // An image too large to allocate is null: then nothing is drawn at all.
    m_nStride = m_image.bytesPerLine() / 4;
    m_nWidth = m_image.width();
    m_nHeight = m_image.height();
    m_map.clientX = width;
    m_map.clientY = height;
    takeScale();
    m_pTables.reset();
    clear();
}

void ViewCanvas::clear() {
    m_image.fill(qRgb(0, 0, 0));
}

void ViewCanvas::setWindowExt(double cx, double cy) {
    m_map.extentX = cx;
    m_map.extentY = cy;
    takeScale();
    m_pTables.reset();
}

void ViewCanvas::setViewportOrg(int32_t x, int32_t y) {
    m_map.originX = x;
    m_map.originY = y;
    m_pTables.reset();
}

void ViewCanvas::tabulateMapping(WidePoint min, WidePoint max) {
    constexpr int64_t kMaxSpan = int64_t{1} << 20;
    if (max.x < min.x || max.y < min.y || max.x - min.x >= kMaxSpan || max.y - min.y >= kMaxSpan) {
        m_pTables.reset();
        return;
    }
    auto tables = std::make_shared<MappingTables>();
    tables->x.first = min.x;
    tables->y.first = min.y;
    const int64_t spanX = max.x - min.x + 1;
    const int64_t spanY = max.y - min.y + 1;
    tables->x.pixels.resize(size_t(spanX));
    tables->y.pixels.resize(size_t(spanY));
    for (int64_t i = 0; i < spanX; ++i)
        tables->x.pixels[size_t(i)] = m_map.toDevice({min.x + i, 0}).x;
    for (int64_t i = 0; i < spanY; ++i)
        tables->y.pixels[size_t(i)] = m_map.toDevice({0, min.y + i}).y;
    m_pTables = std::move(tables);
}

DevicePoint ViewCanvas::map(WidePoint p) const {
    if (m_pTables) {
        // Unsigned: points before the tables wrap past their end.
        const uint64_t ix = uint64_t(p.x) - uint64_t(m_pTables->x.first);
        const uint64_t iy = uint64_t(p.y) - uint64_t(m_pTables->y.first);
        if (ix < m_pTables->x.pixels.size() && iy < m_pTables->y.pixels.size())
            return {m_pTables->x.pixels[ix], m_pTables->y.pixels[iy]};
    }
    return {scaledToPixels(p.x, m_map.clientX, m_map.extentX, m_scaleX) + m_map.originX,
            scaledToPixels(p.y, m_map.clientY, m_map.extentY, m_scaleY) + m_map.originY};
}

void ViewCanvas::takeScale() {
    m_scaleX = m_map.clientX / m_map.extentX;
    m_scaleY = m_map.clientY / m_map.extentY;
}

void ViewCanvas::moveTo(WidePoint p) {
    m_current = map(p);
}

void ViewCanvas::lineTo(WidePoint p) {
    const DevicePoint to = map(p);
    drawLine(m_current, to);
    m_current = to;
}

void ViewCanvas::setPixel(WidePoint p, QRgb color) {
    const DevicePoint d = map(p);
    if (!contains(d))
        return;
    pixels()[d.y * m_nStride + d.x] = color | 0xff000000u;
}

ViewCanvas ViewCanvas::layer() const {
    ViewCanvas layer;
    // With alpha kept, 0 marks a pixel no record drew (drawn ones are opaque).
    layer.m_image = QImage(m_image.size(), QImage::Format_ARGB32);
    layer.m_image.fill(0u);
    layer.m_map = m_map;
    layer.m_scaleX = m_scaleX;
    layer.m_scaleY = m_scaleY;
    layer.m_rop = m_rop;
    layer.m_pen = m_pen;
    layer.m_current = m_current;
    layer.m_pTables = m_pTables;
    layer.m_nStride = layer.m_image.bytesPerLine() / 4;
    layer.m_nWidth = layer.m_image.width();
    layer.m_nHeight = layer.m_image.height();
    return layer;
}

void ViewCanvas::mergeLayers(std::span<const ViewCanvas> layers) {
    if (layers.empty())
        return;
    quint32* const bits = pixels();
    // Bands of rows at once, each taking every layer in order.
    const unsigned bands = static_cast<unsigned>(layers.size());
    const int64_t rowsPerBand = (m_nHeight + bands - 1) / bands;
    runInParallel(bands, [&](unsigned band) {
        const int64_t first = std::min<int64_t>(m_nHeight, band * rowsPerBand);
        const int64_t end = std::min<int64_t>(m_nHeight, first + rowsPerBand);
        for (const ViewCanvas& layer : layers) {
            const quint32* const drawn =
                reinterpret_cast<const quint32*>(layer.m_image.constBits());
            for (int64_t y = first; y < end; ++y)
                for (int64_t x = 0; x < m_nWidth; ++x) {
                    const quint32 c = drawn[y * layer.m_nStride + x];
                    if (c != 0)
                        bits[y * m_nStride + x] = c;
                }
        }
    });
    m_pen = layers.back().m_pen;
    m_current = layers.back().m_current;
}

quint32* ViewCanvas::pixels() {
    return reinterpret_cast<quint32*>(m_image.bits());
}

void ViewCanvas::polygon(std::span<const WidePoint> points) {
    if (points.empty())
        return;
    moveTo(points.front());
    for (const WidePoint& p : points.subspan(1))
        lineTo(p);
    lineTo(points.front());
}

void ViewCanvas::rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const WidePoint corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    polygon(corners);
}

void ViewCanvas::textBottomCentre(WidePoint p, const QString& text, QRgb color) {
    const DevicePoint d = m_map.toDevice(p);
    constexpr int64_t kFar = 1 << 20; // beyond any image: nothing to draw
    if (m_image.isNull() || std::llabs(d.x) > kFar || std::llabs(d.y) > kFar)
        return;
    QPainter painter(&m_image);
    QFont font = painter.font();
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setPen(QColor::fromRgb(color));
    const QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    const QRect box(static_cast<int>(d.x) - w / 2, static_cast<int>(d.y) - h, w, h);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignBottom, text);
}

void ViewCanvas::drawLine(DevicePoint from, DevicePoint to) {
    const int64_t dx = to.x - from.x;
    const int64_t dy = to.y - from.y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t n = xMajor ? std::llabs(dx) : std::llabs(dy);
    if (n == 0)
        return;
    // Every pixel of the line lies in its end points' bounding box.
    if (std::max(from.x, to.x) < 0 || std::min(from.x, to.x) >= m_nWidth ||
        std::max(from.y, to.y) < 0 || std::min(from.y, to.y) >= m_nHeight)
        return;
    LineRun run;
    run.xMajor = xMajor;
    run.n = n;
    run.dMinor = xMajor ? std::llabs(dy) : std::llabs(dx);
    run.majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    run.minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    run.from = from;
    run.last = n;
    if (contains(from) && contains(to)) {
        plot<false>(run);
    } else if (n <= kShortLine) {
        plot<true>(run);
    } else if (clipToImage(run)) {
        plot<false>(run);
    }
}

bool ViewCanvas::contains(DevicePoint p) const {
    return p.x >= 0 && p.y >= 0 && p.x < m_nWidth && p.y < m_nHeight;
}

// Narrows a long line's steps to the run inside the image, computing the
// position at the run's first step instead of walking there.
bool ViewCanvas::clipToImage(LineRun& run) const {
    const int64_t major0 = run.xMajor ? run.from.x : run.from.y;
    const int64_t minor0 = run.xMajor ? run.from.y : run.from.x;
    const int64_t majorLimit = run.xMajor ? m_nWidth : m_nHeight;
    const int64_t minorLimit = run.xMajor ? m_nHeight : m_nWidth;
    stepsInside(major0, run.majorSign, majorLimit, run.n, run.first, run.last);
    if (run.first >= run.last)
        return false;
    // The minor offset grows with the step, so the steps inside form one run.
    const MinorOffset offset{run.n, run.dMinor};
    const int64_t qLo = run.minorSign > 0 ? -minor0 : minor0 - minorLimit + 1;
    const int64_t qHi = run.minorSign > 0 ? minorLimit - 1 - minor0 : minor0;
    run.first = firstStepReaching(offset, run.first, run.last, qLo);
    run.last = firstStepReaching(offset, run.first, run.last, qHi + 1);
    return run.first < run.last;
}

template <bool kChecked> void ViewCanvas::plot(const LineRun& run) {
    const int64_t majorX = run.xMajor ? run.majorSign : 0;
    const int64_t majorY = run.xMajor ? 0 : run.majorSign;
    const int64_t minorX = run.xMajor ? 0 : run.minorSign;
    const int64_t minorY = run.xMajor ? run.minorSign : 0;
    const int64_t twoN = 2 * run.n;
    const int64_t twoD = 2 * run.dMinor;
    int64_t q = 0;
    int64_t r = run.n; // Bresenham's error term at step 0
    if (run.first > 0) {
        const MinorOffset offset{run.n, run.dMinor};
        q = offset.at(run.first);
        r = offset.remainderAt(run.first);
    }
    int64_t x = run.from.x + majorX * run.first + minorX * q;
    int64_t y = run.from.y + majorY * run.first + minorY * q;

    quint32* const bits = pixels();
    const int64_t stride = m_nStride;
    const quint32 color = m_pen.color | 0xff000000u;
    const quint32 mask = m_pen.color & 0x00ffffffu;
    const PenPattern pattern = patternOf(m_pen.style);
    const bool xorOp = m_rop == RasterOp::Xor;
    int phase = static_cast<int>(run.first % pattern.period);
    for (int64_t i = run.first; i < run.last; ++i) {
        const bool on = (pattern.bits >> phase) & 1;
        if (on && (!kChecked || (static_cast<uint64_t>(x) < static_cast<uint64_t>(m_nWidth) &&
                                 static_cast<uint64_t>(y) < static_cast<uint64_t>(m_nHeight)))) {
            quint32& pixel = bits[y * stride + x];
            pixel = xorOp ? (pixel ^ mask) : color;
        }
        if (++phase == pattern.period)
            phase = 0;
        x += majorX;
        y += majorY;
        r += twoD;
        if (r >= twoN) {
            r -= twoN;
            x += minorX;
            y += minorY;
        }
    }
}
