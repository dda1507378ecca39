#pragma once

#include "images/decoders/PictureDecoders.h"

// The JPEG decoder of the table: false when the bytes are not a
// JPEG, are cut short or damaged, or hold more than 100 scans.
bool ReadJpeg(const uint8_t* bytes, size_t size, bool cube, const TPictureSink* sink);
