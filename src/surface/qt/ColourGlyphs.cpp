/*
 * Tells the emoji face and PDF painters apart from others, and paints glyphs as images.
 * DrawGlyphsAsPictures runs neither test itself, so the choice is its caller's. It renders each
 * glyph enlarged on a transparent image, then draws that image shrunk back by the same factor.
 */
#include "surface/qt/ColourGlyphs.h"

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

bool IsEmojiFace(const QRawFont& font)
{
    // Looked up at the first call and kept for the rest of the run.
    static const QString family = QRawFont::fromFont(QFont(QStringLiteral("emoji"))).familyName();
    return font.familyName() == family;
}

bool DropsColourGlyphs(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine != nullptr && engine->type() == QPaintEngine::Pdf;
}

void DrawGlyphsAsPictures(QPainter& painter, const QRawFont& font, const quint32* glyphs,
    const QPointF* positions, std::size_t count)
{
    // Device pixels per unit, kept to a picture of reasonable size.
    const QTransform& device = painter.deviceTransform();
    // The length of the transformed x unit, so rotation does not change it.
    const qreal scale = std::clamp(std::hypot(device.m11(), device.m12()), 1.0, 8.0);
    QRawFont large = font;
    large.setPixelSize(font.pixelSize() * scale);
    for (std::size_t i = 0; i < count; ++i) {
        const QRectF box = large.boundingRect(glyphs[i]);
        if (box.isEmpty()) {
            continue;
        }
        const QRect pixels = box.toAlignedRect();
        QImage picture(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter ink(&picture);
        QGlyphRun run;
        run.setRawFont(large);
        run.setGlyphIndexes({ glyphs[i] });
        // Puts the box's corner at pixel 0, 0: for a corner at (1, -12) the pen goes to (-1, 12).
        run.setPositions({ -QPointF(pixels.topLeft()) });
        ink.drawGlyphRun(QPointF(0, 0), run);
        ink.end();
        painter.drawImage(
            QRectF(positions[i] + QPointF(pixels.topLeft()) / scale, QSizeF(pixels.size()) / scale),
            picture);
    }
}
