#pragma once

#include "images/decoders/PictureDecoders.h"

// The WebP decoder of the table: false when the bytes are not such a picture
// or it is damaged.
bool ReadWebp(const uint8_t* bytes, size_t size, const TPictureSink* sink);
