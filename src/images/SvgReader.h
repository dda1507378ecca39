#pragma once

#include "surface/Bitmap.h"

#include <cstdint>
#include <span>
#include <string>

// The size an SVG document is drawn at: its width and height, the one it lacks
// from its viewBox's proportions; else its viewBox's size; else 150 x 150.
struct TSvgSize {
    int64_t Width = 0;
    int64_t Height = 0;
};
struct TSvgText;
TSvgSize SvgPictureSize(const TSvgText& svg);

// SVG pictures drawn by the installed rasterizer at SvgPictureSize, once what
// they name outside themselves is taken out. Unassigned without a rasterizer,
// or when the bytes are not such a document or it cannot be drawn.
TBitmap ReadSvgData(std::span<const uint8_t> bytes);

// The picture of an SVG file, or unassigned.
TBitmap READSVGFILE(const std::string& fileName);
