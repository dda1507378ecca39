#pragma once

#include "surface/Bitmap.h"

#include <cstdint>
#include <span>
#include <string>

// WebP pictures, lossy or lossless, with or without alpha; of an animated one
// the first frame on its canvas. Unassigned when the bytes are not such a
// picture or it is damaged.
TBitmap ReadWebpData(std::span<const uint8_t> bytes);

// The picture of a WebP file, or unassigned.
TBitmap READWEBPFILE(const std::string& fileName);
