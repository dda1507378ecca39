#include "surface/qt/ImageTarget.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// colour over pixel at coverage/255, both channels of a pair at once, each
// rounded to the nearest of the 255ths.
uint32_t Mix(uint32_t pixel, uint32_t colour, uint32_t coverage)
{
    const uint32_t rest = 255 - coverage;
    uint32_t redBlue = (colour & 0xff00ff) * coverage + (pixel & 0xff00ff) * rest;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    uint32_t alphaGreen = ((colour >> 8) & 0xff00ff) * coverage + ((pixel >> 8) & 0xff00ff) * rest;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return alphaGreen | redBlue;
}

bool Whole(qreal value)
{
    return value == std::floor(value);
}

} // namespace

std::optional<TImageTarget> TImageTarget::Of(QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || !engine->paintDevice() || engine->paintDevice()->devType() != QInternal::Image) {
        return std::nullopt;
    }
    auto* image = static_cast<QImage*>(engine->paintDevice());
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) {
        return std::nullopt;
    }
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || painter.opacity() != 1.0) {
        return std::nullopt;
    }
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate || !Whole(transform.dx())
        || !Whole(transform.dy())) {
        return std::nullopt;
    }
    TImageTarget target;
    target.FOffset = QPoint(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
    QRegion clip(image->rect());
    if (!engine->systemClip().isEmpty()) {
        clip &= engine->systemClip();
    }
    if (painter.hasClipping()) {
        clip &= painter.clipRegion().translated(target.FOffset);
    }
    target.FClip.assign(clip.begin(), clip.end());
    // The painter holds the only reference to the pixels while it paints,
    // so this does not copy them.
    target.FBits = image->bits();
    target.FStride = image->bytesPerLine();
    return target;
}

template <typename TPaint>
void TImageTarget::ForEachRow(const QRect& box, const QRect* clip, TPaint paint) const
{
    for (QRect area : FClip) {
        area &= box;
        if (clip) {
            area &= clip->translated(FOffset);
        }
        for (int row = area.top(); row <= area.bottom(); ++row) {
            auto* pixels = reinterpret_cast<uint32_t*>(FBits + row * FStride);
            paint(pixels, area.left(), area.width(), row);
        }
    }
}

void TImageTarget::Blend(const TGlyphMask& mask, int x, int y, QRgb colour, const QRect* clip) const
{
    const QRect box(
        FOffset.x() + x + mask.Left, FOffset.y() + y + mask.Top, mask.Width, mask.Height);
    const uint32_t ink = colour | 0xff000000;
    ForEachRow(box, clip, [&](uint32_t* pixels, int first, int columns, int row) {
        const uint8_t* coverage = mask.Coverage.data()
            + static_cast<std::size_t>((row - box.top()) * mask.Width + (first - box.left()));
        uint32_t* pixel = pixels + first;
        for (int i = 0; i < columns; ++i) {
            const uint32_t amount = coverage[i];
            if (amount == 255) {
                pixel[i] = ink;
            } else if (amount != 0) {
                pixel[i] = Mix(pixel[i], ink, amount);
            }
        }
    });
}

void TImageTarget::Fill(const QRect& box, QRgb colour, const QRect* clip) const
{
    const uint32_t ink = colour | 0xff000000;
    ForEachRow(box.translated(FOffset), clip, [&](uint32_t* pixels, int first, int columns, int) {
        std::fill(pixels + first, pixels + first + columns, ink);
    });
}
