#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

// Writes an RGB32 picture to device as an 8-bit RGB PNG at zlib's fastest
// level, each row filtered as the difference from the row above; bands of
// rows are compressed on several threads at once. Gives an empty string on
// success, otherwise what went wrong.
QString WritePng(const QImage& picture, QIODevice& device);
