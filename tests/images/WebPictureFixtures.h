#pragma once

#include "ImageFixtures.h"

#include <cstdint>

// The patterns scripts/make-web-picture-fixtures.py draws, recomputed.

inline uint32_t WithAlpha(uint32_t pixel, int alpha)
{
    return (pixel & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha) << 24);
}

inline int GreyAt(int x, int y)
{
    return (36 * x + 50 * y) % 256;
}

// The grey of a depth-bit file, scaled back to 8 bits as readers do.
inline int GreyOfDepth(int x, int y, int depth)
{
    if (depth >= 8) {
        return GreyAt(x, y);
    }
    const int sample = GreyAt(x, y) >> (8 - depth);
    return sample * 255 / ((1 << depth) - 1);
}

inline int AlphaAt(int x, int y)
{
    return (40 * x + 10 * y) % 256;
}

inline uint32_t PaletteColor(int i)
{
    return Rgb(i, 255 - i, (7 * i) % 256);
}

inline int PaletteIndexAt(int x, int y, int depth)
{
    return (x + 2 * y) % (1 << depth);
}

// tRNS gives the first half of the palette the alpha 60 i mod 256.
inline uint32_t PaletteWithTrns(int x, int y, int depth)
{
    const int i = PaletteIndexAt(x, y, depth);
    return i < (1 << depth) / 2 ? WithAlpha(PaletteColor(i), (60 * i) % 256) : PaletteColor(i);
}

// Four flat 8 x 8 quarters of a 16 x 16 picture, with their alpha.
inline uint32_t QuarterAt(int x, int y)
{
    static const uint32_t quarters[] = { 0xFFFF0000u, 0x8000FF00u, 0x400000FFu, 0x00FFFFFFu };
    return quarters[x / 8 + 2 * (y / 8)];
}
