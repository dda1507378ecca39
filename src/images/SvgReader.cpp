/*
 * Turns SVG bytes into a bitmap by way of the installed rasterizer. ScanSvg first yields the
 * cleaned text and the root's measures, SvgPictureSize turns these into whole pixels, and
 * NewPicture applies the size limit and the budget before anything is drawn. A failure at any step
 * gives an unassigned bitmap.
 */
#include "images/SvgReader.h"

#include "images/ImageLibrary.h"
#include "images/PictureReader.h"
#include "images/SvgText.h"
#include "surface/SvgRasterizer.h"

#include <cmath>
#include <vector>

namespace {

constexpr int64_t DefaultSide = 150;

// Sides beyond the picture limit stay beyond it, without overflowing.
int64_t Pixels(double length)
{
    // One past the limit is enough for NewPicture to refuse the picture, and llround never sees a
    // value too large for it. A length under 0.5 rounds to 0, which NewPicture refuses too.
    return length >= static_cast<double>(MaxPicturePixels) ? MaxPicturePixels + 1
                                                           : std::llround(length);
}

} // namespace

TSvgSize SvgPictureSize(const TSvgText& svg)
{
    const bool box = svg.ViewBoxWidth && svg.ViewBoxHeight;
    double width = 0;
    double height = 0;
    if (svg.Width && svg.Height) {
        width = *svg.Width;
        height = *svg.Height;
    } else if (svg.Width) {
        // With a width of 300 and a viewBox of 100 x 50 the height is 300 * 50 / 100 = 150. The
        // scan keeps only positive viewBox sides, so the division is never by zero.
        width = *svg.Width;
        height = box ? width * *svg.ViewBoxHeight / *svg.ViewBoxWidth : DefaultSide;
    } else if (svg.Height) {
        height = *svg.Height;
        width = box ? height * *svg.ViewBoxWidth / *svg.ViewBoxHeight : DefaultSide;
    } else if (box) {
        width = *svg.ViewBoxWidth;
        height = *svg.ViewBoxHeight;
    } else {
        width = DefaultSide;
        height = DefaultSide;
    }
    return { Pixels(width), Pixels(height) };
}

TBitmap ReadSvgData(std::span<const uint8_t> bytes)
{
    TSvgRasterizer* rasterizer = SvgRasterizer();
    if (!rasterizer) {
        return {};
    }
    const std::optional<TSvgText> svg
        = ScanSvg({ reinterpret_cast<const char*>(bytes.data()), bytes.size() });
    if (!svg) {
        return {};
    }
    const TSvgSize size = SvgPictureSize(*svg);
    auto picture = NewPicture(size.Width, size.Height);
    const bool ownViewBox = svg->ViewBoxWidth && svg->ViewBoxHeight;
    // The rasterizer gets the cleaned text, not the bytes of the file.
    if (!picture || !ReadProgress() || !rasterizer->Draw(svg->Safe, ownViewBox, *picture)) {
        return {};
    }
    return TBitmap(std::move(picture), TrueColorPalette());
}

TBitmap READSVGFILE(const std::string& fileName)
{
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(fileName, bytes)) {
        return {};
    }
    return ReadSvgData(bytes);
}
