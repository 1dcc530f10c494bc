#pragma once

#include <QRgb>

#include <array>

// The colours of 深さで色分け, from the lowest Z (blue) through cyan, green
// and yellow to the highest (red); between two stops the colour is mixed
// linearly. The graphics card gets the same stops, so the legend and the
// picture agree.
namespace DepthColours {

inline constexpr std::array<QRgb, 5> kStops = {0xff0000ff, 0xff00ffff, 0xff00ff00, 0xffffff00,
                                               0xffff0000};

// The colour at share t of the Z range, t in [0, 1].
QRgb at(double t);

} // namespace DepthColours
