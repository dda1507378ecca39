#pragma once

#include "surface/Bitmap.h"

#include <cstdint>
#include <span>
#include <string>

// Grey and colour JPEG pictures, baseline or progressive. With jpegMode 2
// a colour picture is dithered to the 6 x 6 x 6 colour cube of 256-colour
// screens; with 0 it keeps its own colours. Unassigned when the bytes are not
// a JPEG, are cut short or damaged, or hold more than 100 scans.
TBitmap ReadJpegData(std::span<const uint8_t> bytes, uint8_t jpegMode);

// The library's JPEG reader: the file's picture, or unassigned.
TBitmap READJPGFILE(const std::string& fileName, uint8_t jpegMode);
