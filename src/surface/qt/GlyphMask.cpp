#include "surface/qt/GlyphMask.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool Inked(uchar coverage)
{
    return coverage != 0;
}

// Rows are mostly empty: they are passed over eight bytes at a time.
const uchar* FirstInked(const uchar* row, const uchar* end)
{
    const uchar* at = row;
    for (uint64_t word = 0; end - at >= 8; at += 8) {
        std::memcpy(&word, at, sizeof word);
        if (word != 0) {
            break;
        }
    }
    return std::find_if(at, end, Inked);
}

// The last inked byte of a row inked at first or after it.
const uchar* LastInked(const uchar* first, const uchar* end)
{
    const uchar* at = end;
    for (uint64_t word = 0; at - first >= 8; at -= 8) {
        std::memcpy(&word, at - 8, sizeof word);
        if (word != 0) {
            break;
        }
    }
    do {
        --at;
    } while (*at == 0);
    return at;
}

} // namespace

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
        const uchar* end = row + side;
        const uchar* first = FirstInked(row, end);
        if (first == end) {
            continue;
        }
        const uchar* last = LastInked(first, end);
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
