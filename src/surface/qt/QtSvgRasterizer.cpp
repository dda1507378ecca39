/*
 * Renders an SVG document straight into the pixels of a picture whose size the caller has set,
 * then converts them to plain alpha. A false result comes before any pixel is touched.
 */
#include "surface/qt/QtSvgRasterizer.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

bool TQtSvgRasterizer::Draw(std::string_view document, bool ownViewBox, TPictureData& picture)
{
    if (picture.Width <= 0 || picture.Height <= 0) {
        return false;
    }
    QSvgRenderer renderer;
    if (!renderer.load(
            QByteArray::fromRawData(document.data(), static_cast<qsizetype>(document.size())))) {
        return false;
    }
    // With the view box equal to the target, a 40 x 30 picture shows units 0 to 40 across and 0 to
    // 30 down.
    if (!ownViewBox) {
        renderer.setViewBox(QRectF(0, 0, picture.Width, picture.Height));
    }
    // Qt draws premultiplied pixels; the picture's own pixels take them, so
    // no second picture is allocated.
    QImage image(reinterpret_cast<uchar*>(picture.Pixels.data()), picture.Width, picture.Height,
        static_cast<qsizetype>(picture.Width) * 4, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, picture.Width, picture.Height));
    painter.end();
    // Half-transparent full red, for example, goes from 0x80800000 to 0x80FF0000.
    for (uint32_t& pixel : picture.Pixels) {
        pixel = qUnpremultiply(pixel);
    }
    return true;
}
