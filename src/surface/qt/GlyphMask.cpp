#include "surface/qt/GlyphMask.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>

#include <algorithm>

TGlyphMask RenderGlyphMask(const QRawFont& font, quint32 glyph, int reach)
{
    const int side = 2 * reach + 1;
    QImage image(side, side, QImage::Format_Alpha8);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        QGlyphRun run;
        run.setRawFont(font);
        run.setGlyphIndexes({ glyph });
        run.setPositions({ QPointF(reach, reach) });
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    int left = side;
    int right = -1;
    int top = side;
    int bottom = -1;
    for (int y = 0; y < side; ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < side; ++x) {
            if (row[x] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    TGlyphMask mask;
    if (right < 0) {
        return mask;
    }
    mask.Left = left - reach;
    mask.Top = top - reach;
    // Rows padded with nothing to a multiple of four pixels, the width that
    // blending takes at once.
    const int inked = right - left + 1;
    mask.Width = (inked + 3) / 4 * 4;
    mask.Height = bottom - top + 1;
    mask.Coverage.reserve(static_cast<std::size_t>(mask.Width * mask.Height));
    for (int y = top; y <= bottom; ++y) {
        const uchar* row = image.constScanLine(y);
        mask.Coverage.insert(mask.Coverage.end(), row + left, row + right + 1);
        mask.Coverage.insert(mask.Coverage.end(), static_cast<std::size_t>(mask.Width - inked), 0);
    }
    return mask;
}
