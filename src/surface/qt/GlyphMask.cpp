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
    // Most rows are empty: each is passed over in one search.
    for (int y = 0; y < side; ++y) {
        const uchar* row = image.constScanLine(y);
        const uchar* end = row + side;
        const auto inked = [](uchar coverage) { return coverage != 0; };
        const uchar* first = std::find_if(row, end, inked);
        if (first == end) {
            continue;
        }
        // The search back stops at first at the latest.
        const uchar* last = end - 1;
        while (*last == 0) {
            --last;
        }
        left = std::min(left, static_cast<int>(first - row));
        right = std::max(right, static_cast<int>(last - row));
        top = std::min(top, y);
        bottom = y;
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
