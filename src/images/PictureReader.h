#pragma once

#include "surface/Bitmap.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// What the picture readers share: the size limit, the picture they fill and
// the file bytes they read.

// Larger pictures are refused before anything is allocated for them.
constexpr int64_t MaxPicturePixels = int64_t { 1 } << 26;

// Opaque 0xAARRGGBB of a palette entry.
uint32_t OpaquePixel(const TPaletteEntry& entry);

// How the pixels of a new picture are made: all at once, transparent black,
// or left for the reader to append row by row into room kept for them, so that
// a file that ends early has taken little memory.
enum class TPixelRows { Filled, AsTheyArrive };

// Pixels for a width x height picture, or null when either side is not
// positive, the picture is over MaxPicturePixels or its pixels would pass the
// budget of the TPictureBudgetScope in force.
std::shared_ptr<TPictureData> NewPicture(
    int64_t width, int64_t height, TPixelRows rows = TPixelRows::Filled);

// The whole file as it was when opened, or false when it cannot be read or is
// no regular file.
bool ReadFileBytes(const std::string& fileName, std::vector<uint8_t>& bytes);

// The palette for pictures without one of their own: CubePalette when the
// screen has one, otherwise a cube palette over black system colours.
TPaletteRef TrueColorPalette();
