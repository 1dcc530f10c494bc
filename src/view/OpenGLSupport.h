#pragma once

#include <QString>

// Whether the free view can draw here: it needs an OpenGL 3.3 core context.
// Tried once with a context of its own on an offscreen surface, so that
// nothing else of the window ever depends on OpenGL.
namespace OpenGLSupport {

inline constexpr int kMajor = 3;
inline constexpr int kMinor = 3;

// Empty when the free view can draw; else why not, for the user.
QString unavailableReason();

} // namespace OpenGLSupport
