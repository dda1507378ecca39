#pragma once

#include "surface/qt/GlyphMask.h"

#include <QRect>
#include <QRgb>

#include <optional>
#include <vector>

class QPainter;

// The image under a painter, when text can be blended straight into its
// pixels: a 32-bit image of opaque pixels, drawn on in the plain way by a
// painter that only moves by whole pixels. Qt's own text drawing costs a glyph
// cache lookup and a general blend for every glyph; pages draw thousands.
// The clip the painter had is kept as rectangles of image pixels; the
// painter's clip must not change while the target is used.
class TImageTarget {
public:
    // None when the painter's device or state needs Qt's own drawing.
    static std::optional<TImageTarget> Of(QPainter& painter);

    // x, y: where the mask's pen position falls, in the painter's units.
    // clip, when given, further limits the drawing, in the painter's units.
    void Blend(const TGlyphMask& mask, int x, int y, QRgb colour, const QRect* clip) const;
    void Fill(const QRect& box, QRgb colour, const QRect* clip) const;

private:
    TImageTarget() = default;
    // Calls paint(row pixels, first column, columns, row) for the part of box
    // (in image pixels) inside the clip.
    template <typename TPaint>
    void ForEachRow(const QRect& box, const QRect* clip, TPaint paint) const;

    uchar* FBits = nullptr;
    qsizetype FStride = 0;
    QPoint FOffset;
    std::vector<QRect> FClip;
};
