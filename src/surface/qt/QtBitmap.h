#pragma once

#include "surface/Bitmap.h"

#include <QImage>

// A QImage over the picture's own pixels, without copying: valid only while
// the picture lives. Null for an unassigned or 0 x 0 picture.
QImage BorrowQImage(const TBitmap& picture);
// A QImage of its own with the picture's pixels.
QImage ToQImage(const TBitmap& picture);
// A picture of the image's pixels (0xAARRGGBB, not premultiplied); a null
// image gives an unassigned picture.
TBitmap FromQImage(const QImage& image);
