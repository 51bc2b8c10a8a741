/*
 * Renders a widget into an image and reads pixels back, singly or as a count of one colour, so
 * tests can check what was painted.
 */
#pragma once
#include <QColor>
#include <QImage>
#include <QWidget>

#include "ui/theme/theme_palette.h"

namespace yy::test {

inline QImage picture_of(QWidget* widget) {
    return widget->grab().toImage();
}

inline QColor colour_at(QWidget* widget, QPoint point) {
    return picture_of(widget).pixelColor(point);
}

inline int pixels_of(const QImage& image, Rgb colour) {
    const QRgb wanted = to_qcolor(colour).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // QColor::rgb() has alpha 0xff, so the pixel's alpha is forced to match.
            count += (image.pixel(x, y) | 0xff000000) == wanted ? 1 : 0;
        }
    }
    return count;
}

inline QColor rgb(Rgb colour) {
    return to_qcolor(colour);
}

}  // namespace yy::test
