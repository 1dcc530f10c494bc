#pragma once

#include <QRect>

class QSettings;
class QWidget;

// The main window's placement between runs: the outer frame rectangle and the
// show command (1 normal, 3 maximised, 7 minimised without activation), in
// the settings section "Window".
class WindowPlacement {
public:
    enum class Show { Normal = 1, Maximized = 3, Minimized = 7 };

    // Reads "Iconic" (absent: normal); only when it reads exactly 1 the frame
    // rectangle, each value defaulting to the matching one of fallback.
    static WindowPlacement load(QSettings& settings, const QRect& fallback);
    // Writes the show state of window and, only in its normal state, its frame.
    static void store(QSettings& settings, const QWidget& window);

    // Shows window by the stored show command at the stored frame.
    void apply(QWidget& window) const;

    int m_nShow = static_cast<int>(Show::Normal);
    QRect m_rcFrame;
};
