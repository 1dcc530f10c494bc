#include "view/OpenGLSupport.h"

#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>

namespace OpenGLSupport {

QString unavailableReason() {
    QSurfaceFormat format;
    format.setVersion(kMajor, kMinor);
    format.setProfile(QSurfaceFormat::CoreProfile);
    QOpenGLContext context;
    context.setFormat(format);
    if (!context.create())
        return loadString(Res::kStr3DNoOpenGL);
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return loadString(Res::kStr3DNoOpenGL);
    const QSurfaceFormat got = context.format();
    context.doneCurrent();
    if (got.version() < qMakePair(kMajor, kMinor))
        return loadString(Res::kStr3DOldOpenGL).arg(got.majorVersion()).arg(got.minorVersion());
    return {};
}

} // namespace OpenGLSupport
