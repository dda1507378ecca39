#include "surface/qt/GlyphMask.h"

#include <QByteArray>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <cmath>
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

// The inked part of an 8-bit coverage image with the pen at penX, penY.
TGlyphMask InkOf(const QImage& image, int penX, int penY)
{
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        const uchar* end = row + image.width();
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
    mask.Left = left - penX;
    mask.Top = top - penY;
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

// A big-endian 16-bit field of a font table, 0 past its end.
int Field(const QByteArray& table, int offset)
{
    if (table.size() < offset + 2) {
        return 0;
    }
    return qFromBigEndian<quint16>(table.constData() + offset);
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
    return InkOf(image, reach, reach);
}

bool DrawnAsStored(const QRawFont& font)
{
    // The style bits of the OS/2 table where the file has one (as FreeType
    // reads them), else those of its head table.
    const QByteArray os2 = font.fontTable("OS/2");
    const QByteArray head = font.fontTable("head");
    bool bold = false;
    bool slanted = false;
    if (os2.size() >= 64) {
        const int selection = Field(os2, 62);
        bold = (selection & 0x20) != 0;
        // Italic or oblique.
        slanted = (selection & 0x201) != 0;
    } else {
        const int style = Field(head, 44);
        bold = (style & 1) != 0;
        slanted = (style & 2) != 0;
    }
    return (font.weight() <= QFont::Normal || bold)
        && (font.style() == QFont::StyleNormal || slanted);
}

std::optional<TGlyphMask> StoredGlyphMask(const QRawFont& font, quint32 glyph)
{
    const QImage coverage = font.alphaMapForGlyph(glyph, QRawFont::PixelAntialiasing);
    const QRectF box = font.boundingRect(glyph);
    if (coverage.isNull() && box.isEmpty()) {
        return TGlyphMask {};
    }
    if (coverage.format() != QImage::Format_Alpha8 || coverage.width() != box.width()
        || coverage.height() != box.height()) {
        return std::nullopt;
    }
    return InkOf(
        coverage, -static_cast<int>(std::floor(box.x())), -static_cast<int>(std::floor(box.y())));
}
