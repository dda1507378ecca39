#pragma once

#include "surface/Bitmap.h"

#include <cstdint>
#include <span>
#include <string>

// Run-length coded PCX pictures: 1 bit, 4 bit planes with the header's 16
// colours, 8 bits with the 256-colour palette at the end, and 24 bits in three
// planes. Unassigned when the bytes are not such a picture or it is damaged.
TBitmap ReadPcxData(std::span<const uint8_t> bytes);

// The library's PCX reader: the file's picture, or unassigned.
TBitmap READPCXFILE(const std::string& fileName);
