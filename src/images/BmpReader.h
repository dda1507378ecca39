#pragma once

#include "surface/Bitmap.h"

#include <cstdint>
#include <span>
#include <string>

// Windows bitmaps (the 3.x, V4 and V5 headers and their bit-field forms) and
// OS/2 1.x bitmaps of 1, 4, 8, 16, 24 or 32 bits, plain or run-length coded.
// Unassigned when the bytes are not such a bitmap or it is damaged.
TBitmap ReadBmpData(std::span<const uint8_t> bytes);

// The library's bitmap reader: the file's picture, or unassigned.
TBitmap READBMPFILE(const std::string& fileName);
