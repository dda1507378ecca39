#pragma once

#include "surface/qt/QtCanvas.h"

#include <QImage>
#include <QPainter>

#include <optional>

// A TQtCanvas on a white QImage. Done() ends the painting and gives the picture.
class TImageCanvas {
public:
    TImageCanvas(int width, int height)
        : FImage(width, height, QImage::Format_RGB32)
    {
        FImage.fill(Qt::white);
        FPainter.begin(&FImage);
        FCanvas.emplace(FPainter);
    }

    TQtCanvas& Canvas() { return *FCanvas; }

    const QImage& Done()
    {
        FCanvas.reset();
        if (FPainter.isActive()) {
            FPainter.end();
        }
        return FImage;
    }

private:
    QImage FImage;
    QPainter FPainter;
    std::optional<TQtCanvas> FCanvas;
};

// The smallest rectangle holding every pixel that is not white; empty when
// nothing was drawn.
inline QRect InkBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}
