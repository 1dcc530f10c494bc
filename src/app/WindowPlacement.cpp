#include "app/WindowPlacement.h"

#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QSettings>
#include <QWidget>

namespace {

QString key(int valueId) {
    return loadString(Res::kStrSectionWindow) + QLatin1Char('/') + loadString(valueId);
}

int readInt(QSettings& settings, int valueId, int fallback) {
    bool ok = false;
    const int value = settings.value(key(valueId), fallback).toInt(&ok);
    return ok ? value : fallback;
}

// Moves the frame to frame's place and sizes the client so that the frame
// gets frame's size; what the window system adds is known once shown.
void placeFrame(QWidget& window, const QRect& frame) {
    const QSize decoration = window.frameGeometry().size() - window.geometry().size();
    window.resize(frame.size() - decoration);
    window.move(frame.topLeft());
}

} // namespace

WindowPlacement WindowPlacement::load(QSettings& settings, const QRect& fallback) {
    WindowPlacement placement;
    placement.m_nShow = readInt(settings, Res::kStrIconic, static_cast<int>(Show::Normal));
    placement.m_rcFrame = fallback;
    if (placement.m_nShow == static_cast<int>(Show::Normal)) {
        const int left = readInt(settings, Res::kStrLeft, fallback.x());
        const int top = readInt(settings, Res::kStrTop, fallback.y());
        const int width = readInt(settings, Res::kStrWidth, fallback.width());
        const int height = readInt(settings, Res::kStrHeight, fallback.height());
        placement.m_rcFrame = QRect(left, top, width, height);
    }
    return placement;
}

void WindowPlacement::store(QSettings& settings, const QWidget& window) {
    if (window.isMinimized()) {
        settings.setValue(key(Res::kStrIconic), static_cast<int>(Show::Minimized));
    } else if (window.isMaximized()) {
        settings.setValue(key(Res::kStrIconic), static_cast<int>(Show::Maximized));
    } else {
        const QRect frame = window.frameGeometry();
        settings.setValue(key(Res::kStrIconic), static_cast<int>(Show::Normal));
        settings.setValue(key(Res::kStrLeft), frame.x());
        settings.setValue(key(Res::kStrTop), frame.y());
        settings.setValue(key(Res::kStrWidth), frame.width());
        settings.setValue(key(Res::kStrHeight), frame.height());
    }
}

void WindowPlacement::apply(QWidget& window) const {
    // Every show command starts from the frame, so that restoring a
    // maximised or minimised window returns to a sensible place.
    placeFrame(window, m_rcFrame);
    switch (static_cast<Show>(m_nShow)) {
    case Show::Maximized:
        window.showMaximized();
        break;
    case Show::Minimized:
        // Only this first show leaves the focus where it is.
        window.setAttribute(Qt::WA_ShowWithoutActivating);
        window.showMinimized();
        window.setAttribute(Qt::WA_ShowWithoutActivating, false);
        break;
    default:
        window.show();
        placeFrame(window, m_rcFrame);
        break;
    }
}
