#pragma once

#include <cstdint>

// A row as the PNG stores it: the filter byte (up: each byte less the one
// above it) and the red, green and blue bytes of each RGB32 pixel 0xffRRGGBB;
// above is null for the picture's first row. Writes 1 + 3 * width bytes.
void FilterRowUp(const uint32_t* row, const uint32_t* above, int width, unsigned char* out);
