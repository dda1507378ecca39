#pragma once

#include "surface/Bitmap.h"

#include <cstdint>
#include <span>
#include <string>

// The first frame of a GIF picture on its logical screen. The frame's
// transparent colour, and the screen outside the frame, have alpha 0.
// Unassigned when the bytes are not a GIF or it is damaged.
TBitmap ReadGifData(std::span<const uint8_t> bytes);

// The library's GIF reader: the file's picture, or unassigned.
TBitmap READGIFFILE(const std::string& fileName);
