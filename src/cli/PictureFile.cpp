#include "cli/PictureFile.h"

#include "cli/CliCommands.h"

#include <QFile>
#include <QImageWriter>
#include <QSaveFile>

#include <sys/stat.h>

namespace {

bool cannotWrite(const std::string& output, const QString& why) {
    printError(output, "cannot write the picture: " + why.toStdString());
    return false;
}

// The PNG written through device; false with the reason printed when any
// of it failed.
bool writePng(const QImage& image, QFileDevice& device, const std::string& output) {
    QImageWriter writer(&device, "png");
    // Buffered bytes only fail when flushed: the last of them count too.
    if (writer.write(image) && device.flush())
        return true;
    return cannotWrite(output, device.error() != QFileDevice::NoError ? device.errorString()
                                                                      : writer.errorString());
}

} // namespace

bool writePicture(const QImage& image, const std::string& output) {
    const QString path = QString::fromStdString(output);
    struct stat info {};
    if (::stat(output.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return cannotWrite(output, file.errorString());
        return writePng(image, file, output);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return cannotWrite(output, file.errorString());
    return writePng(image, file, output) &&
           (file.commit() || cannotWrite(output, file.errorString()));
}
