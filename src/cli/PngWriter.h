#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

#include <functional>

// Paints the rows of the picture from top down into band, an RGB32 image of
// the picture's width and as many rows as the band has.
using TBandPainter = std::function<void(QImage& band, int top)>;

// Writes a picture of width x height as an 8-bit RGB PNG, each row filtered as
// the difference from the row above and compressed at a fast level. The picture
// is asked for band by band, top down, and each band is compressed as soon as it
// is painted, so that only one band is held at a time. Gives an empty string on
// success, otherwise what went wrong.
QString WritePng(int width, int height, const TBandPainter& paint, QIODevice& device);
