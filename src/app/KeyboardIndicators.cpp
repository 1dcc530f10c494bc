#include "app/KeyboardIndicators.h"

#include <QGuiApplication>
#include <QLabel>

#include <X11/XKBlib.h>

namespace {

constexpr int kPollMs = 250;

Display* x11Display() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

} // namespace

KeyboardIndicators::KeyboardIndicators(std::vector<Pane> panes, QObject* parent)
    : QObject(parent), m_panes(std::move(panes)) {
    if (x11Display() == nullptr)
        return;
    // Lock keys change outside the program too (another window has the
    // keyboard), so ask the server now and then rather than watch key events.
    connect(&m_timer, &QTimer::timeout, this, &KeyboardIndicators::refresh);
    m_timer.start(kPollMs);
    refresh();
}

void KeyboardIndicators::refresh() {
    Display* display = x11Display();
    for (const Pane& pane : m_panes) {
        Bool on = False;
        const Atom name = XInternAtom(display, pane.indicatorName, True);
        if (name != None)
            XkbGetNamedIndicator(display, name, nullptr, &on, nullptr, nullptr);
        pane.label->setText(on ? pane.text : QString());
    }
}
