#pragma once

#include <cstddef>
#include <cstdint>

// The bytes of a filtered row of width pixels.
inline std::size_t PngRowBytes(int width)
{
    return 1 + 3 * static_cast<std::size_t>(width);
}

// A row as the PNG stores it: the filter byte (up: each byte less the one
// above it) and the red, green and blue bytes of each RGB32 pixel 0xffRRGGBB;
// above is null for the picture's first row. Writes PngRowBytes(width) bytes.
void FilterRowUp(const uint32_t* row, const uint32_t* above, int width, unsigned char* out);
