#pragma once

#include "surface/Bitmap.h"

#include <cstdint>
#include <span>
#include <string>

// PNG pictures of every colour type and bit depth, interlaced or not; the
// alpha channel and tRNS colours give alpha, 16-bit samples are scaled to 8.
// Unassigned when the bytes are not such a picture or it is damaged.
TBitmap ReadPngData(std::span<const uint8_t> bytes);

// The picture of a PNG file, or unassigned.
TBitmap READPNGFILE(const std::string& fileName);
