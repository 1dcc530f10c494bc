#pragma once

#include <QImage>
#include <QRect>

// The box of the pixels of one colour in a picture; null when there are none.
inline QRect boxOfColour(const QImage& picture, QRgb colour) {
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}
