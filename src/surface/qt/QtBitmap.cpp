/*
 * Converts between TBitmap and QImage. BorrowQImage wraps the picture's pixels, ToQImage makes a
 * copy of that wrapper, and FromQImage fills new picture data from an image.
 */
#include "surface/qt/QtBitmap.h"

#include <cstring>
#include <memory>

QImage BorrowQImage(const TBitmap& picture)
{
    if (picture.Empty()) {
        return QImage();
    }
    const TPictureData& data = *picture.Data();
    // Pixels are 32-bit 0xAARRGGBB values in host order, which is what
    // Format_ARGB32 holds.
    return QImage(reinterpret_cast<const uchar*>(data.Pixels.data()), data.Width, data.Height,
        static_cast<qsizetype>(data.Width) * 4, QImage::Format_ARGB32);
}

QImage ToQImage(const TBitmap& picture)
{
    // copy gives the result its own pixels, so it may outlive the picture; a null image stays
    // null.
    return BorrowQImage(picture).copy();
}

TBitmap FromQImage(const QImage& image)
{
    if (image.isNull()) {
        return TBitmap();
    }
    // Brings any other format to four bytes a pixel, which the row copy below counts on.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    auto data = std::make_shared<TPictureData>();
    data->Width = argb.width();
    data->Height = argb.height();
    data->Pixels.resize(
        static_cast<std::size_t>(data->Width) * static_cast<std::size_t>(data->Height));
    // Each row is fetched by its own address, so the image's stride need not match the picture's.
    for (int y = 0; y < data->Height; ++y) {
        std::memcpy(
            &data->Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(data->Width)],
            argb.constScanLine(y), static_cast<std::size_t>(data->Width) * 4);
    }
    return TBitmap(std::move(data), nullptr);
}
