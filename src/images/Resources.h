#pragma once

#include "surface/Bitmap.h"
#include "surface/Geometry.h"

// The layout engine's shared pictures: process-wide, created once by
// InitLayoutEngine and released by DoneLayoutEngine. Images draw them but
// never free them.
struct TCursorImage {
    TBitmap Image;
    TPoint HotSpot;
};

void InitLayoutEngine();
void DoneLayoutEngine();

// The picture shown for an image that could not be read (27 x 30).
const TBitmap& BrokenImage();
// The picture shown for every image while images are off (32 x 32).
const TBitmap& ImagesOffImage();
// The pointing hand shown over links (32 x 32, monochrome; transparent
// pixels have alpha 0), with its hot spot.
const TCursorImage& LinkCursor();
