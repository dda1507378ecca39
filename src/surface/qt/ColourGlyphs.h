#pragma once

#include <QPointF>
#include <QRawFont>

#include <cstddef>

class QPainter;

// Whether the face is the one the font configuration names for emoji, whose
// glyphs are colour pictures where a colour emoji face is installed.
bool IsEmojiFace(const QRawFont& font);

// Qt's PDF output (printing, --print) leaves colour glyphs out: true when the
// painter draws there.
bool DropsColourGlyphs(const QPainter& painter);

// Draws each glyph of font as a picture of itself, rendered at the device's
// resolution, with its pen at its position.
void DrawGlyphsAsPictures(QPainter& painter, const QRawFont& font, const quint32* glyphs,
    const QPointF* positions, std::size_t count);
