#include "view/ViewCanvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

// Products of 64-bit pixel distances need more than 64 bits when a line is
// clipped far from its start.
__extension__ using Int128 = __int128;

constexpr int kDotOn = 3;
constexpr int kDotPeriod = 6;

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

// Steps i with start + sign * i inside [0, limit), as [lo, hi) within [0, n).
void stepsInside(int64_t start, int sign, int64_t limit, int64_t n, int64_t& lo, int64_t& hi) {
    if (sign > 0) {
        lo = -start;
        hi = limit - start;
    } else {
        lo = start - limit + 1;
        hi = start + 1;
    }
    lo = std::max<int64_t>(lo, 0);
    hi = std::min<int64_t>(hi, n);
}

} // namespace

void ViewCanvas::resize(int width, int height) {
    m_image = QImage(width, height, QImage::Format_RGB32);
    m_map.clientX = width;
    m_map.clientY = height;
    clear();
}

void ViewCanvas::clear() {
    m_image.fill(qRgb(0, 0, 0));
}

void ViewCanvas::setWindowExt(int32_t cx, int32_t cy) {
    m_map.extentX = cx;
    m_map.extentY = cy;
}

void ViewCanvas::setViewportOrg(int32_t x, int32_t y) {
    m_map.originX = x;
    m_map.originY = y;
}

void ViewCanvas::moveTo(PicturePoint p) {
    m_current = m_map.toDevice(p);
}

void ViewCanvas::lineTo(PicturePoint p) {
    const DevicePoint to = m_map.toDevice(p);
    drawLine(m_current, to);
    m_current = to;
}

void ViewCanvas::setPixel(PicturePoint p, QRgb color) {
    const DevicePoint d = m_map.toDevice(p);
    if (d.x < 0 || d.y < 0 || d.x >= m_image.width() || d.y >= m_image.height())
        return;
    m_image.setPixel(static_cast<int>(d.x), static_cast<int>(d.y), color);
}

void ViewCanvas::polygon(std::span<const PicturePoint> points) {
    if (points.empty())
        return;
    moveTo(points.front());
    for (const PicturePoint& p : points.subspan(1))
        lineTo(p);
    lineTo(points.front());
}

void ViewCanvas::rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const PicturePoint corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    polygon(corners);
}

void ViewCanvas::textBottomCentre(PicturePoint p, const QString& text, QRgb color) {
    const DevicePoint d = m_map.toDevice(p);
    constexpr int64_t kFar = 1 << 20; // beyond any image: nothing to draw
    if (std::llabs(d.x) > kFar || std::llabs(d.y) > kFar)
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
    const int64_t major0 = xMajor ? from.x : from.y;
    const int64_t minor0 = xMajor ? from.y : from.x;
    const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const int64_t majorLimit = xMajor ? m_image.width() : m_image.height();
    const int64_t minorLimit = xMajor ? m_image.height() : m_image.width();
    const MinorOffset offset{n, xMajor ? std::llabs(dy) : std::llabs(dx)};

    int64_t first = 0;
    int64_t last = n; // exclusive
    const bool inside = from.x >= 0 && from.y >= 0 && from.x < m_image.width() &&
                        from.y < m_image.height() && to.x >= 0 && to.y >= 0 &&
                        to.x < m_image.width() && to.y < m_image.height();
    if (!inside) {
        stepsInside(major0, majorSign, majorLimit, n, first, last);
        if (first >= last)
            return;
        // The minor offset grows with i, so the steps inside form one run.
        const int64_t qLo = minorSign > 0 ? -minor0 : minor0 - minorLimit + 1;
        const int64_t qHi = minorSign > 0 ? minorLimit - 1 - minor0 : minor0;
        first = firstStepReaching(offset, first, last, qLo);
        last = firstStepReaching(offset, first, last, qHi + 1);
        if (first >= last)
            return;
    }

    uchar* const bits = m_image.bits();
    const int64_t stride = m_image.bytesPerLine() / 4;
    const int64_t majorStride = xMajor ? majorSign : majorSign * stride;
    const int64_t minorStride = xMajor ? minorSign * stride : minorSign;
    const int64_t twoN = 2 * n;
    const int64_t twoD = 2 * offset.dMinor;
    int64_t q = offset.at(first);
    int64_t r = offset.remainderAt(first);
    int64_t majorPos = major0 + majorSign * first;
    int64_t minorPos = minor0 + minorSign * q;
    const int64_t x = xMajor ? majorPos : minorPos;
    const int64_t y = xMajor ? minorPos : majorPos;
    quint32* const pixels = reinterpret_cast<quint32*>(bits);
    int64_t index = y * stride + x; // stays an index: the step after the last may leave the image
    const quint32 color = m_pen.color | 0xff000000u;
    const quint32 mask = m_pen.color & 0x00ffffffu;
    const bool dotted = m_pen.style == Pen::Style::Dot;
    const bool xorOp = m_rop == RasterOp::Xor;
    int phase = static_cast<int>(first % kDotPeriod);
    for (int64_t i = first; i < last; ++i) {
        if (!dotted || phase < kDotOn)
            pixels[index] = xorOp ? (pixels[index] ^ mask) : color;
        if (++phase == kDotPeriod)
            phase = 0;
        index += majorStride;
        r += twoD;
        if (r >= twoN) {
            r -= twoN;
            index += minorStride;
        }
    }
}
