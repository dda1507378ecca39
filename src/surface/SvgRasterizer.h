#pragma once

#include "surface/Bitmap.h"

#include <string_view>

// Draws SVG documents into pixels: a platform service that the backend
// installs at start, as it installs the screen.
class TSvgRasterizer {
public:
    virtual ~TSvgRasterizer() = default;
    // Draws the document over the picture's pixels, which come transparent:
    // its viewBox scaled to the picture's size, or, when it has none
    // (ownViewBox false), one unit to a pixel. False when the document cannot
    // be drawn.
    virtual bool Draw(std::string_view document, bool ownViewBox, TPictureData& picture) = 0;
};

// The rasterizer in use; null until one is installed, and SVG pictures are
// then none.
TSvgRasterizer* SvgRasterizer();
// Installs a rasterizer (nullptr removes it) and returns the previous one.
TSvgRasterizer* SetSvgRasterizer(TSvgRasterizer* rasterizer);
