/*
 * Writes glyph masks and solid boxes straight into the 32-bit pixels of the image a painter draws
 * on. Of checks the painter's device and state, then records the pixel address, stride, offset and
 * clip rectangles. Blend and Fill shift their box by that offset and hand it to ForEachRow, which
 * cuts it to the clip and calls back for each row left. Blend's rows go on to BlendRow, which
 * mixes by coverage; Fill's are overwritten. The recorded state is a snapshot: a later change of
 * the painter's transform or clip needs a new target.
 */
#include "surface/qt/ImageTarget.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// colour over pixel at coverage/255, both channels of a pair at once, each
// rounded to the nearest of the 255ths.
uint32_t Mix(uint32_t pixel, uint32_t colour, uint32_t coverage)
{
    // The two weights add up to 255, so a channel's sum is at most 255 x 255 = 65025 and stays
    // within its 16 bits.
    const uint32_t rest = 255 - coverage;
    uint32_t redBlue = (colour & 0xff00ff) * coverage + (pixel & 0xff00ff) * rest;
    // Divides by 255 without a division: t + t / 256 + 128, over 256. Colour 255 over 0 at
    // coverage 128 gives 32640 + 127 + 128 = 32895, and so 128. The largest total, 65407, still
    // carries nothing into the neighbouring channel.
    redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    uint32_t alphaGreen = ((colour >> 8) & 0xff00ff) * coverage + ((pixel >> 8) & 0xff00ff) * rest;
    // Alpha and green belong in the high byte of each half, so the result is masked where it
    // stands instead of shifted down.
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return alphaGreen | redBlue;
}

// Blends ink into count pixels at their coverage. Runs of four go through
// SSE2 when the compiler offers it, as it does on every x86-64.
void BlendRow(uint32_t* pixel, const uint8_t* coverage, int count, uint32_t ink)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    // The ink's four bytes widened to 16 bits, twice over, to match two pixels at a time.
    const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(ink)), zero);
    for (; i + 4 <= count; i += 4) {
        uint32_t four = 0;
        std::memcpy(&four, coverage + i, sizeof four);
        // Four uncovered pixels are left as they are, without being loaded or stored.
        if (four == 0) {
            continue;
        }
        // Each pixel's coverage in all four of its 16-bit channels.
        __m128i amount = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
        // Coverages a b c d become a a b b c c d d here; the next two steps make a a a a b b b b
        // and c c c c d d d d, one register for each pair of pixels.
        amount = _mm_unpacklo_epi16(amount, amount);
        const __m128i amountLow = _mm_unpacklo_epi32(amount, amount);
        const __m128i amountHigh = _mm_unpackhi_epi32(amount, amount);
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel + i));
        const auto mix = [&](__m128i channels, __m128i share) {
            // colour x share + pixel x (255 - share), rounded to 255ths: at most
            // 255 x 255 + 128, so 16 bits hold it.
            __m128i sum = _mm_add_epi16(_mm_mullo_epi16(colour, share),
                _mm_mullo_epi16(channels, _mm_sub_epi16(full, share)));
            sum = _mm_add_epi16(sum, half);
            return _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), 8);
        };
        const __m128i low = mix(_mm_unpacklo_epi8(pixels, zero), amountLow);
        const __m128i high = mix(_mm_unpackhi_epi8(pixels, zero), amountHigh);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel + i), _mm_packus_epi16(low, high));
    }
#endif
    // Takes the last one to three pixels of a row, as a clip can cut it to any width, or the whole
    // row where SSE2 is not available.
    for (; i < count; ++i) {
        const uint32_t amount = coverage[i];
        if (amount == 255) {
            pixel[i] = ink;
        } else if (amount != 0) {
            pixel[i] = Mix(pixel[i], ink, amount);
        }
    }
}

bool Whole(qreal value)
{
    return value == std::floor(value);
}

} // namespace

std::optional<TImageTarget> TImageTarget::Of(QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    // The device type has to be checked first: the cast to QImage below rests on it.
    if (!engine || !engine->paintDevice() || engine->paintDevice()->devType() != QInternal::Image) {
        return std::nullopt;
    }
    auto* image = static_cast<QImage*>(engine->paintDevice());
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) {
        return std::nullopt;
    }
    // Blend and Fill know only source-over at full opacity; any other mode would come out
    // different from the painter's own drawing.
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || painter.opacity() != 1.0) {
        return std::nullopt;
    }
    const QTransform transform = painter.deviceTransform();
    // Scaling, rotation and shearing all rank above TxTranslate. A fractional offset is refused
    // too, since masks can only be placed on whole pixels.
    if (transform.type() > QTransform::TxTranslate || !Whole(transform.dx())
        || !Whole(transform.dy())) {
        return std::nullopt;
    }
    TImageTarget target;
    target.FOffset = QPoint(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
    QRegion clip(image->rect());
    // An empty system clip means that none is set, so intersecting with it would wrongly rule out
    // all drawing.
    if (!engine->systemClip().isEmpty()) {
        clip &= engine->systemClip();
    }
    if (painter.hasClipping()) {
        // The painter reports its clip in its own units; FOffset, set above, takes it to image
        // pixels.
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
    // The rectangles of a QRegion do not overlap, so no pixel is blended twice in one call.
    for (const QRect& rect : FClip) {
        // Edges exclusive on the right and bottom.
        int left = std::max(rect.left(), box.left());
        int top = std::max(rect.top(), box.top());
        int right = std::min(rect.left() + rect.width(), box.left() + box.width());
        int bottom = std::min(rect.top() + rect.height(), box.top() + box.height());
        if (clip) {
            // box is already in image pixels, but clip comes in the painter's units and still
            // needs the offset.
            left = std::max(left, clip->left() + FOffset.x());
            top = std::max(top, clip->top() + FOffset.y());
            right = std::min(right, clip->left() + clip->width() + FOffset.x());
            bottom = std::min(bottom, clip->top() + clip->height() + FOffset.y());
        }
        if (left >= right) {
            continue;
        }
        // Runs no times when nothing is left between top and bottom, so only the columns need a
        // test of their own.
        for (int row = top; row < bottom; ++row) {
            auto* pixels = reinterpret_cast<uint32_t*>(FBits + row * FStride);
            paint(pixels, left, right - left, row);
        }
    }
}

void TImageTarget::Blend(const TGlyphMask& mask, int x, int y, QRgb colour, const QRect* clip) const
{
    const QRect box(
        FOffset.x() + x + mask.Left, FOffset.y() + y + mask.Top, mask.Width, mask.Height);
    // Alpha is forced to full, whatever colour carries, which keeps the image's pixels opaque.
    const uint32_t ink = colour | 0xff000000;
    ForEachRow(box, clip, [&](uint32_t* pixels, int first, int columns, int row) {
        // row and first may start inside the mask when the clip cuts its top or left; the same
        // distance is skipped in the coverage.
        const uint8_t* coverage = mask.Coverage.data()
            + static_cast<std::size_t>((row - box.top()) * mask.Width + (first - box.left()));
        BlendRow(pixels + first, coverage, columns, ink);
    });
}

void TImageTarget::Fill(const QRect& box, QRgb colour, const QRect* clip) const
{
    const uint32_t ink = colour | 0xff000000;
    ForEachRow(box.translated(FOffset), clip, [&](uint32_t* pixels, int first, int columns, int) {
        std::fill(pixels + first, pixels + first + columns, ink);
    });
}
