/*
 * Turns ellipses into coverage masks by painting each size once and sorting the pixels by colour.
 * EllipseMaskOf looks the size up in a map; on a miss DrawEllipseMask paints it and MaskOf runs
 * twice over the image, once for each colour.
 */
#include "surface/qt/EllipseMask.h"

#include <QImage>
#include <QPainter>

#include <map>
#include <utility>

namespace {

constexpr QRgb PenMark = 0xffff0000;
constexpr QRgb BrushMark = 0xff0000ff;
// Qt's pen may step a pixel or so past the box of the smallest ellipses.
constexpr int Margin = 2;

// Rows as wide as blending takes them at once: a multiple of four pixels.
TGlyphMask MaskOf(const QImage& image, QRgb mark)
{
    // The image's corner lies Margin pixels outside the box, hence the negative Left and Top. A
    // box 5 wide gives an image 9 wide and a mask 12 wide, whose last three columns stay 0.
    TGlyphMask mask;
    mask.Left = -Margin;
    mask.Top = -Margin;
    mask.Width = (image.width() + 3) / 4 * 4;
    mask.Height = image.height();
    mask.Coverage.assign(static_cast<std::size_t>(mask.Width * mask.Height), 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] == mark) {
                mask.Coverage[static_cast<std::size_t>(y * mask.Width + x)] = 255;
            }
        }
    }
    return mask;
}

TEllipseMask DrawEllipseMask(int width, int height)
{
    QImage image(width + 2 * Margin, height + 2 * Margin, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        // MaskOf compares colours exactly, so an antialiased edge pixel of mixed colour would land
        // in neither mask.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor::fromRgb(PenMark), 1));
        painter.setBrush(QBrush(QColor::fromRgb(BrushMark)));
        painter.drawEllipse(QRectF(Margin + 0.5, Margin + 0.5, width - 1, height - 1));
    }
    return { MaskOf(image, BrushMark), MaskOf(image, PenMark) };
}

} // namespace

const TEllipseMask& EllipseMaskOf(int width, int height)
{
    static std::map<std::pair<int, int>, TEllipseMask> masks;
    const auto key = std::make_pair(width, height);
    auto found = masks.find(key);
    if (found == masks.end()) {
        // Map entries do not move when others are added, so references handed out earlier stay
        // valid.
        found = masks.emplace(key, DrawEllipseMask(width, height)).first;
    }
    return found->second;
}
