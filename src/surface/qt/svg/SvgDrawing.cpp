/*
 * Draws an SVG document into pixels that the caller owns and offers that function through
 * SvgDrawingTable. The document is loaded first, then painted in premultiplied form, then
 * converted in place to plain alpha.
 */
#include "surface/qt/svg/SvgDrawing.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace {

bool Draw(
    const char* document, size_t size, bool ownViewBox, uint32_t* pixels, int width, int height)
{
    if (width <= 0 || height <= 0) {
        return false;
    }
    // The table promises that nothing is raised, so every exception ends here as false; the pixels
    // may then be partly drawn.
    try {
        QSvgRenderer renderer;
        if (!renderer.load(QByteArray::fromRawData(document, static_cast<qsizetype>(size)))) {
            return false;
        }
        if (!ownViewBox) {
            renderer.setViewBox(QRectF(0, 0, width, height));
        }
        // Qt draws premultiplied pixels; the picture's own pixels take them, so
        // no second picture is allocated.
        QImage image(reinterpret_cast<uchar*>(pixels), width, height,
            static_cast<qsizetype>(width) * 4, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, width, height));
        painter.end();
        // Widened before multiplying: 50000 x 50000 is 2500000000, more than a 32-bit int holds.
        const std::size_t count
            = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        for (std::size_t i = 0; i < count; ++i) {
            pixels[i] = qUnpremultiply(pixels[i]);
        }
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

const TSvgDrawing SvgDrawingTable = { SvgDrawingVersion, Draw };
